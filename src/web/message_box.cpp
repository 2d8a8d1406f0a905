#include "web/message_box.h"
#include "web/page.h"

namespace webui {

void WebMessageBox::show(const std::string& text, const std::string& title, std::function<void()> answered) {
    const int id = gk_box_open(text.c_str(), title.c_str());
    while (!gk_box_answered(id)) wait_();
    answered();
}

} // namespace webui
