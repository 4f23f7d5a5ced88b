#pragma once
// TypeWriter: types a text into a label one character at a time, with pause, resume and skip.
//
// Rules:
//   1. When the component first runs it starts typing: for each character of `text` in order (a
//      character is a UTF-8 code point, so accented letters never split), it waits while isPaused is
//      set, appends the character to the label's current text and waits typeCharInterval seconds
//      (scaled time; real time with useUnscaledTime, for a screen shown while game time is stopped).
//      The label is not cleared first: authored text stays in front.
//   2. Pause() holds the typing before its next character; Unpause() lets it go on, the next character
//      following in the same frame's routine pass (or the next frame's, when called after it).
//   3. SkipToEnd() sets currentIndex to the index of the last character (-1 for an empty text), shows
//      the finished line at once (the label's text from before typing began, then the whole `text`,
//      exactly what typing to the end shows) and stops typing, so nothing is appended afterwards.
//      Called before the component first runs, it finishes the line and typing never starts.
//   4. Typing happens once per component lifetime; it ends early if the label is destroyed, and with
//      the object's deactivation (a routine's rule).
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}  // namespace Platform

class TypeWriter : public Platform::MonoBehaviour {
  public:
    std::string text;                         // UTF-8, typed in order
    Platform::Ref<Platform::Text> textField;  // the label that receives it
    float typeCharInterval = 0.0f;            // seconds between characters
    bool isPaused = false;
    int currentIndex = 0;  // set by SkipToEnd to the last character's index; read by nothing
    // Counts typeCharInterval in real time instead of game time (default false): a prompt on a screen
    // that stops the game (time scale 0) still types.
    bool useUnscaledTime = false;

    void Pause() { isPaused = true; }
    void Unpause() { isPaused = false; }
    void SkipToEnd();

    void Start() override;

    // Whether characters are still to come.
    [[nodiscard]] bool isTyping() const { return _typing.IsRunning(); }

  private:
    Platform::Routine TypeText();

    Platform::Coroutine _typing;
    std::string _before;  // the label's text when typing began
    bool _begun = false;  // typing started or skipped: never again
};
