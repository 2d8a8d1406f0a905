#include "qt/app_style.h"
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <optional>

namespace qtui {
namespace {

// A style's standard icon, asked of the style at its first use.
class IconWhenDrawn : public QIconEngine {
public:
    IconWhenDrawn(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answered without asking the style, since a look at the real icon would load it early.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }

private:
    // Fetches once and keeps the result; a clone made before the first fetch does its own. The
    // style is borrowed, so it must outlive the engine.
    const QIcon& icon() {
        if (!icon_) icon_ = style_->standardIcon(which_);
        return *icon_;
    }
    const QStyle* style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

class AppStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // The menu bar's item that the keyboard is on (Alt, then the arrows) is drawn as the
    // platform draws a chosen one: styles such as Fusion highlight only an item whose
    // menu is open, and these two commands open none.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem chosen(*item);
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, p, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, p, widget);
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconWhenDrawn(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void installStyle() {
    // The proxy takes the application's style, as the desktop or -style chose it, for its base.
    QApplication::setStyle(new AppStyle(QApplication::style()));
}

} // namespace qtui
