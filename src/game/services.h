#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace model {
class Window;
}

namespace game {

// The cues by what they mean; each plays one file of the game's wav/ folder.
enum class Cue { Menu, Strike, Clear, Go };

// Where each cue lives, relative to the game's folder.
constexpr std::string_view cueFile(Cue cue) {
    switch (cue) {
    case Cue::Menu: return "wav/a.wav";
    case Cue::Strike: return "wav/b.wav";
    case Cue::Clear: return "wav/c.wav";
    case Cue::Go: return "wav/d.wav";
    }
    return {};
}

// What the rules ask of the speaker. PlaySound returns at once; a cue still
// playing is cut off by the next one, and a cue that cannot be played sounds
// the desktop's default alert instead.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void PlaySound(Cue cue) = 0;
    virtual void Beep() = 0;
};

// A modal message box with an OK button. show returns at once, or after a
// blocking native box; `answered` is called exactly once, on the game's
// thread, when the player pressed OK, perhaps inside show before it returns.
// The routine that opened the box resumes from `answered`.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text, const std::string& title, std::function<void()> answered) = 0;
};

// The front-end's side of the two small windows, which the rules create the
// first time each is shown and only hide afterwards.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void form2Created(model::Window& highScore) = 0;
    virtual void form3Created(model::Window& about) = 0;
};

} // namespace game
