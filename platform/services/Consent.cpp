// The local consent client. Sections: state, the stored choice, information, the form and its dialog.
#include "platform/services/Consent.h"

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/files/File.h"
#include "platform/serialization/JsonValue.h"
#include "platform/services/MainThreadDispatcher.h"
#include "platform/services/ServiceClock.h"
#include "platform/services/ServiceUi.h"

namespace Platform {

// ---- state ----

namespace {

// Per engine, so every run (and test) starts from the stored file alone.
struct ConsentSystem final : EngineSystem {
    // An empty phase mask, because the system only holds state between calls and has no work of
    // its own in a frame.
    static constexpr unsigned kPhases = 0;
    static constexpr int kOrder = 0;
    explicit ConsentSystem(Engine&) {}
    void RunPhase(FramePhase) override {}
    void OnShutdown() override { dialog = nullptr; }

    // Set by the queued half of Update and cleared by Reset. Load tests it apart from
    // formAvailable so it can tell "not updated yet" from "no form for this user".
    bool updated = false;
    bool formAvailable = false;
    ConsentStatus status = ConsentStatus::Unknown;
    // PutDialogUp sets these three together and TakeDialogDown clears them together. `dialog` is
    // the one that isShowing and the button handlers test.
    Ref<GameObject> dialog;
    Ref<Button> accept;
    Ref<Button> decline;
};
ConsentSystem& Sys() {
    return Engine::Current().System<ConsentSystem>();
}

void After(float seconds, std::function<void()> action) {
    ServiceClock::After(seconds, std::move(action));  // C1: never inside the call
}

// ---- the stored choice ----

std::string ChoicePath() {
    return Path::Combine(Application::persistentDataPath(), ConsentInformation::settings().fileName);
}

// Gives an empty optional both when there is no file and when the file cannot be used, and only
// the second case logs a warning. Callers must keep "no answer" and "answered no" apart: a file
// with "personalizedAds": false gives an optional that holds false. The "status" entry is not
// consulted.
std::optional<bool> ReadChoice() {
    const std::string path = ChoicePath();
    if (!File::Exists(path)) return std::nullopt;
    FileReadResult r = File::ReadAllBytes(path, 64 * 1024);
    JsonValue v;
    std::string error;
    if (r.status && JsonValue::Parse(r.bytes, v, error) && v.isObject()) {
        const JsonValue* c = v.Find("personalizedAds");
        if (c && c->isBool()) return c->AsBool();
    }
    Debug::LogWarning("The stored consent choice in " + path + " could not be read; asking again.");
    return std::nullopt;
}

// A failed write is logged and not returned, so the caller carries on and the choice still counts
// in ConsentSystem::status for this run.
void WriteChoice(bool yes) {
    JsonValue v = JsonValue::Object();
    v.Set("status", JsonValue::String("obtained"));
    v.Set("personalizedAds", JsonValue::Bool(yes));
    if (FileStatus s = File::WriteAllBytes(ChoicePath(), v.ToJson(2) + "\n"); !s)
        Debug::LogError("The consent choice could not be stored in " + ChoicePath() + ": " + s.error);
}

// ---- the form's dialog ----

void TakeDialogDown() {
    ConsentSystem& s = Sys();
    // The reference may already be empty if the object went away by other means. Clearing the
    // references below makes isShowing false at once, whenever Destroy itself takes effect.
    if (GameObject* go = s.dialog.get()) Object::Destroy(go);
    s.dialog = nullptr;
    s.accept = nullptr;
    s.decline = nullptr;
}

// Builds the dialog and returns at once. The answer comes later from one of the two buttons, which
// run the same handler with a different flag.
void PutDialogUp(ConsentForm::DoneCallback done) {
    using namespace ServiceUi;
    const ConsentSettings& text = ConsentInformation::settings();
    GameObject* root = MakeOverlay("Consent Dialog", kOverlaySortingOrder + 20, true);
    RectTransform& canvas = RectTransform::Of(*root);
    RectTransform& panel =
        Panel(canvas, "Consent Panel", {900, 1040}, {0, 0}, Color::FromBytes(245, 243, 250));
    const Color ink = Color::FromBytes(40, 34, 56);
    (void)Icon(panel, IconShape::Lock, {150, 150}, {0, 380}, Color::FromBytes(96, 74, 160));
    (void)Label(panel, "Title", text.title, {800, 110}, {0, 230}, 64, ink);
    Text* body = Label(panel, "Body", text.body, {780, 360}, {0, 10}, 38, ink, TextAnchor::UpperCenter);
    body->lineSpacing = 1.1f;
    Button* accept = MakeButton(panel, "Consent Button", text.acceptLabel, {700, 130}, {0, -250},
                                Color::FromBytes(96, 74, 160));
    Button* decline = MakeButton(panel, "Do Not Consent Button", text.declineLabel, {700, 110}, {0, -400},
                                 Color::FromBytes(140, 134, 156));
    // Both listeners hold a copy of `choose`, so the callback sits behind a shared pointer and the
    // two buttons refer to one callback object.
    auto shared = std::make_shared<ConsentForm::DoneCallback>(std::move(done));
    auto choose = [shared](bool yes) {
        ConsentSystem& s = Sys();
        if (!s.dialog) return;  // a second press in the same frame
        // The order matters to the caller: the choice is stored, the status set and the dialog
        // gone before the callback is queued, so the callback sees Obtained and may show another
        // form.
        WriteChoice(yes);
        s.status = ConsentStatus::Obtained;
        TakeDialogDown();
        // The queued action gets its own copy of the callback, so it does not depend on the
        // buttons and listeners of the dialog that was just destroyed.
        auto cb = *shared;
        MainThreadDispatcher::Enqueue([cb] {
            if (cb) cb(std::nullopt);
        });
    };
    accept->onClick.AddPersistentListener([choose] { choose(true); });
    decline->onClick.AddPersistentListener([choose] { choose(false); });
    ConsentSystem& s = Sys();
    s.dialog = root;
    s.accept = accept;
    s.decline = decline;
}

}  // namespace

// ---- information ----

ConsentSettings& ConsentInformation::settings() {
    // One object for the whole process: unlike ConsentSystem, it keeps its values when a new
    // engine starts.
    static ConsentSettings s;
    return s;
}

// Works out the answer during the call, including the read of the stored file, but publishes it
// only in the queued action. Until that runs, consentStatus and IsConsentFormAvailable still give
// the old values.
void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> callback) {
    const std::string scripted = settings().updateError;
    if (!scripted.empty()) {
        MainThreadDispatcher::Enqueue([callback, scripted] {
            if (callback) callback(FormError{1, scripted});
        });
        return;
    }
    const DebugGeography geography = request.consentDebugSettings.debugGeography;
    // With Disabled the setting decides, so regionRequiresConsent = true gives true. With NotEEA
    // the result is false whatever the setting says.
    const bool inEea = geography == DebugGeography::Disabled ? settings().regionRequiresConsent
                                                             : geography == DebugGeography::EEA;
    ConsentStatus status = ConsentStatus::NotRequired;
    bool form = false;
    // The age tag wins over the region: the stored file is not even read, and the status stays
    // NotRequired with no form.
    if (!request.tagForUnderAgeOfConsent && inEea) {
        // Tests whether a choice exists, not what it was, so a stored "no" also gives Obtained and
        // the user is not asked again.
        status = ReadChoice() ? ConsentStatus::Obtained : ConsentStatus::Required;
        form = true;
    }
    MainThreadDispatcher::Enqueue([callback, status, form] {
        // All three fields change together just before the callback, so the callback can call Load
        // straight away and pass its checks.
        ConsentSystem& s = Sys();
        s.updated = true;
        s.status = status;
        s.formAvailable = form;
        if (callback) callback(std::nullopt);
    });
}

ConsentStatus ConsentInformation::consentStatus() {
    return Sys().status;
}

bool ConsentInformation::IsConsentFormAvailable() {
    return Sys().formAvailable;
}

// False for Unknown, so it holds adverts back until the first Update has answered. Obtained covers
// a "no" as well; StoredChoice tells the two apart.
bool ConsentInformation::CanRequestAds() {
    const auto s = Sys().status;
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

// Reads the file on each call and ignores the status, so it works before any Update.
std::optional<bool> ConsentInformation::StoredChoice() {
    return ReadChoice();
}

// Goes back to the state before the first Update, so Load refuses until Update has answered again.
void ConsentInformation::Reset() {
    ConsentSystem& s = Sys();
    s.updated = false;
    s.formAvailable = false;
    s.status = ConsentStatus::Unknown;
    const std::string path = ChoicePath();
    if (File::Exists(path)) std::remove(path.c_str());
}

// ---- the form ----

void ConsentForm::Load(LoadCallback callback) {
    ConsentSystem& s = Sys();
    // Checked when Load is called, not when the delay ends. The missing update is named first when
    // both conditions fail.
    if (!s.updated || !s.formAvailable) {
        const char* why =
            !s.updated ? "Consent information has not been updated." : "No available form can be built.";
        MainThreadDispatcher::Enqueue([callback, why] {
            if (callback) callback(nullptr, FormError{2, why});
        });
        return;
    }
    After(ConsentInformation::settings().formLoadDelaySeconds, [callback] {
        if (callback) callback(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

// Both refusals use code 3 and arrive through the queue. A form refused because another is up
// keeps _shown false and can be tried again later; once its own dialog goes up, _shown stays true
// for good.
void ConsentForm::Show(DoneCallback callback) {
    std::optional<FormError> refusal;
    if (_shown)
        refusal = FormError{3, "This form has already been shown."};
    else if (isShowing())
        refusal = FormError{3, "Another consent form is being shown."};
    if (refusal) {
        MainThreadDispatcher::Enqueue([callback, refusal] {
            if (callback) callback(refusal);
        });
        return;
    }
    _shown = true;
    PutDialogUp(std::move(callback));
}

void ConsentForm::LoadAndShowConsentFormIfRequired(DoneCallback callback) {
    // Unknown takes this path too, so a call before any Update answers with no error and shows
    // nothing.
    if (Sys().status != ConsentStatus::Required) {
        MainThreadDispatcher::Enqueue([callback] {
            if (callback) callback(std::nullopt);
        });
        return;
    }
    Load([callback](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (error || !form) {
            if (callback) callback(error ? error : FormError{2, "No available form can be built."});
            return;
        }
        // The dialog keeps the callback and not the form, so the form may be released as soon as
        // this continuation returns.
        form->Show(callback);
    });
}

Button* ConsentForm::showingAcceptButton() {
    return Sys().accept.get();
}

Button* ConsentForm::showingDeclineButton() {
    return Sys().decline.get();
}

bool ConsentForm::isShowing() {
    return static_cast<bool>(Sys().dialog);
}

}  // namespace Platform
