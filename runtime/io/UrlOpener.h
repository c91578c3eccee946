#pragma once
#include <string>
#include <vector>

namespace rt {

// Opens an address outside the program. Only http and https addresses are opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or could not be handed on.
    virtual bool open(const std::string& url) = 0;
};

// Desktop: hands the address to the desktop opener (xdg-open) as an argv entry; no shell.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

// Headless: records the addresses instead of opening them.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace rt
