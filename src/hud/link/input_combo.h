#pragma once
// Cheats typed as words. F1 switches cheat mode; while it is on and the
// player is in play, every key press joins a buffer of the last eight key
// names, and when the buffer spells a combo word its cheat runs. The buffer
// is never cleared: a word counts only as the last eight presses.

#include "platform/scene/component.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ComboAction {
public:
    ComboAction(std::string name, std::function<void()> action)
        : ComboName(std::move(name)), OnCombo(std::move(action)) {}
    virtual ~ComboAction() = default;

    std::string ComboName;
    std::function<void()> OnCombo;
};

class InputCombo : public engine::Component {
public:
    static constexpr std::size_t kBufferLength = 8;

    class GodModeCombo : public ComboAction {
    public:
        GodModeCombo();
    };
    class ArsenalCombo : public ComboAction {
    public:
        ArsenalCombo();
    };
    class SkipLevelCombo : public ComboAction {
    public:
        SkipLevelCombo();
    };
    class FrameCounterCombo : public ComboAction {
    public:
        FrameCounterCombo();
    };

    std::array<std::string, kBufferLength> inputText;  // oldest first
    std::vector<ComboAction*> comboActions;
    GodModeCombo godModeCombo;
    ArsenalCombo arsenalCombo;
    SkipLevelCombo skipLevelCombo;
    FrameCounterCombo frameCounterCombo;
    bool cheatmode = false;

    // Appends one key name and runs the combo it completes, if any.
    void SetCurrentKey(const std::string& name);

protected:
    void Start() override;
    void Update() override;

private:
    static bool PlayerInPlay();
};
