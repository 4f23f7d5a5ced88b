#pragma once
// Components the game declares for its advertising scenes; they have no fields and no behaviour.
#include "platform/core/MonoBehaviour.h"

class NetworkAds : public Platform::MonoBehaviour {};
class MediationController : public Platform::MonoBehaviour {};
class AdController : public Platform::MonoBehaviour {};
class NativeAdHandler : public Platform::MonoBehaviour {};
class Interstitial : public Platform::MonoBehaviour {};
class Rewarded : public Platform::MonoBehaviour {};
class ServicesInit : public Platform::MonoBehaviour {};
class AdServiceController : public Platform::MonoBehaviour {};
