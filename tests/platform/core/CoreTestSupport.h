/*
 * Lets a test step an engine by hand and compare the hook calls this causes as lines of text.
 * Probes write to one journal, so the calls of several probes keep their order relative to each
 * other. Take hands over the lines and empties the journal, so a test can check one stage at a
 * time. The journal outlives each engine, which is why the fixture empties it around each test.
 */
#pragma once
// Shared fixture for engine-core tests: a fresh engine per test and a probe behaviour that records
// which hooks ran, in order, into one journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Transform.h"

namespace CoreTest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    // Lines since the last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

// A static local of an inline function is one object for the whole program, even when several test
// files include this header.
inline Journal& TheJournal() {
    static Journal j;
    return j;
}

// Records every lifecycle hook as "<tag>.<Hook>".
class Probe : public Platform::MonoBehaviour {
  public:
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { TheJournal().Add(tag + ".Awake"); }
    void OnEnable() override { TheJournal().Add(tag + ".OnEnable"); }
    void Start() override { TheJournal().Add(tag + ".Start"); }
    void FixedUpdate() override {
        if (recordFixed) TheJournal().Add(tag + ".FixedUpdate");
    }
    bool recordFixed = true;
    // The line is logged before the callback runs, so whatever onUpdate sets off appears after it.
    void Update() override {
        TheJournal().Add(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { TheJournal().Add(tag + ".LateUpdate"); }
    void OnDisable() override { TheJournal().Add(tag + ".OnDisable"); }
    void OnDestroy() override { TheJournal().Add(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { TheJournal().Add(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { TheJournal().Add(tag + ".Quit"); }
    std::function<void(Probe&)> onUpdate;
};

class CoreFixture : public ::testing::Test {
  protected:
    // Needed besides the one in TearDown: the engine member is destroyed after TearDown, and lines
    // logged then would otherwise open the next test's journal.
    void SetUp() override { TheJournal().Take(); }
    void TearDown() override { TheJournal().Take(); }
    Platform::Engine engine;

    Probe* MakeProbe(const std::string& tag, Platform::GameObject** outGo = nullptr) {
        auto* go = Platform::GameObject::Create(tag);
        if (outGo) *outGo = go;
        return go->AddComponent<Probe>(tag);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
};

}  // namespace CoreTest
