#pragma once
#include <string>

#include "runtime/io/Device.h"

namespace headless {

// Device services without a device: a fixed description and screen size.
class HeadlessDevice : public rt::Device {
public:
    explicit HeadlessDevice(std::string os, int w = 1920, int h = 1080) : os_(std::move(os)), w_(w), h_(h) {}
    std::string osDescription() const override { return os_; }
    void keepAwake(bool on) override { awake = on; }
    int screenWidth() const override { return w_; }
    int screenHeight() const override { return h_; }
    bool awake = false;

private:
    std::string os_;
    int w_, h_;
};

}  // namespace headless
