#pragma once
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/events/Event.h"

namespace rt {

class Stage;
class Container;
class TextField;
class UrlOpener;

// An embedded web view over a viewport of the canvas.
class WebView {
public:
    virtual ~WebView() = default;
    virtual void setViewport(const Rect& r) = 0;
    virtual Rect viewport() const = 0;
    virtual void attach() = 0;   // shown over the stage
    virtual void detach() = 0;
    virtual bool attached() const = 0;
    virtual void load(const std::string& url) = 0;
    virtual std::string url() const = 0;
};

// The desktop's web view: a panel over its viewport showing the page address,
// with a button that opens the page in the browser (through the UrlOpener).
class PanelWebView : public WebView {
public:
    PanelWebView(Stage& stage, UrlOpener& opener);
    ~PanelWebView() override;
    void setViewport(const Rect& r) override;
    Rect viewport() const override { return viewport_; }
    void attach() override;
    void detach() override;
    bool attached() const override;
    void load(const std::string& url) override;
    std::string url() const override { return url_; }
    // The panel itself (for tests).
    Container* panel() const { return panel_.get(); }

private:
    void rebuild();

    Stage& stage_;
    UrlOpener& opener_;
    Rect viewport_{0, 0, 850, 540};
    std::string url_;
    std::shared_ptr<Container> panel_;
    std::shared_ptr<TextField> address_;
    Subscription openSub_;
};

}  // namespace rt
