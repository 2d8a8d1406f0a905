#pragma once
#include "game/services.h"
#include <functional>
#include <map>

namespace webui {

// The page's dialog over the dimmed page. show() opens it and returns; the
// page calls back when OK is pressed, and answer() hands that to the rules.
class WebMessageBox : public game::MessageBoxService {
public:
    void show(const std::string& text, const std::string& title, std::function<void()> answered) override;
    // The page's box `id` was answered.
    void answer(int id);

private:
    std::map<int, std::function<void()>> open_; // by the page's id of each box up
};

} // namespace webui
