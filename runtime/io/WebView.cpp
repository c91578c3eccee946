/*
 * Draws a panel of shapes and text where the page would be and passes the loaded address to the
 * UrlOpener when the button is clicked. Positions are worked out from the viewport size, so a
 * viewport change builds a whole new panel, while the address and the attached state carry over.
 * The stage and the opener are held by reference and must outlive the view.
 */
#include "runtime/io/WebView.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/io/UrlOpener.h"

namespace rt {

PanelWebView::PanelWebView(Stage& stage, UrlOpener& opener) : stage_(stage), opener_(opener) { rebuild(); }

PanelWebView::~PanelWebView() { detach(); }

// Reads the attached state before the old panel leaves its parent, since attached() looks at that
// parent and would report false afterwards. On the constructor's call there is no panel yet, so
// the new one stays off the stage until attach().
void PanelWebView::rebuild() {
    bool wasAttached = attached();
    if (panel_) panel_->removeFromParent();
    panel_ = std::make_shared<Container>();
    panel_->setName("webView");
    panel_->setPosition(viewport_.x, viewport_.y);

    auto bg = std::make_shared<Shape>();
    bg->graphics().fillRect(0, 0, viewport_.w, viewport_.h, 0x14100e, 0.96);
    bg->graphics().fillRect(0, 0, viewport_.w, 4, 0xc9a24a);
    panel_->addChild(bg);

    TextStyle title;
    title.family = "Linux Libertine O";
    title.size = 30;
    title.bold = true;
    title.color = 0xf3e6c8;
    title.align = TextStyle::Align::Center;
    auto heading = std::make_shared<TextField>();
    heading->setStyle(title);
    heading->setBox(viewport_.w - 80, 40, true);
    heading->setText("This walkthrough plays in your browser");
    heading->setPosition(40, viewport_.h / 2 - 110);
    panel_->addChild(heading);

    TextStyle small = title;
    small.family = "Lato";
    small.size = 16;
    small.bold = false;
    small.color = 0xbfae8e;
    address_ = std::make_shared<TextField>();
    address_->setName("webAddress");
    address_->setStyle(small);
    address_->setBox(viewport_.w - 80, 48, true);
    address_->setText(url_);
    address_->setPosition(40, viewport_.h / 2 - 55);
    panel_->addChild(address_);

    auto button = std::make_shared<Button>();
    button->setName("openInBrowser");
    auto face = std::make_shared<Shape>();
    // The face is drawn around the button's own origin, so half the viewport width centres it: x =
    // 425 for a width of 850.
    face->graphics().fillRect(-130, -28, 260, 56, 0xc9a24a);
    face->graphics().fillRect(-126, -24, 252, 48, 0x7a2331);
    button->addChild(face);
    TextStyle label = title;
    label.family = "Lato";
    label.size = 20;
    auto text = std::make_shared<TextField>();
    text->setStyle(label);
    text->setBox(252, 30, false);
    text->setText("Open in browser");
    text->setPosition(-126, -13);
    button->addChild(text);
    button->setPosition(viewport_.w / 2, viewport_.h / 2 + 40);
    panel_->addChild(button);
    // The handler reads url_ at click time, so a later load() needs no new handler. With no
    // address loaded a click does nothing.
    openSub_ = button->on(EventType::Click, [this](Event&) {
        if (!url_.empty()) opener_.open(url_);
    });
    if (wasAttached) stage_.addChild(panel_);
}

void PanelWebView::setViewport(const Rect& r) {
    viewport_ = r;
    rebuild();
}

void PanelWebView::attach() { stage_.addChild(panel_); }

void PanelWebView::detach() {
    if (panel_ && panel_->parent()) panel_->removeFromParent();
}

bool PanelWebView::attached() const { return panel_ && panel_->parent() == &stage_; }

void PanelWebView::load(const std::string& url) {
    url_ = url;
    if (address_) address_->setText(url);
}

}  // namespace rt
