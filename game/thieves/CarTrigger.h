#pragma once
// CarTrigger: a marker on objects of the driving mode; it has no fields and no behaviour.
#include "platform/core/MonoBehaviour.h"

class CarTrigger final : public Platform::MonoBehaviour {};
