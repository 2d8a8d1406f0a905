#include "web/message_box.h"
#include "web/page.h"
#include <utility>

namespace webui {

void WebMessageBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    open_[gk_box_open(text.c_str(), title.c_str())] = std::move(answered);
}

void WebMessageBox::answer(int id) {
    const auto it = open_.find(id);
    if (it == open_.end()) return;
    // Gone before it runs: the routine it resumes may open the next box.
    const std::function<void()> answered = std::move(it->second);
    open_.erase(it);
    answered();
}

} // namespace webui
