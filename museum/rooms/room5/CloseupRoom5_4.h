#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The pipe: its open end is clogged with old grime, and the cabinet's key is
// stuck inside. The spike digs it out.
class CloseupRoom5_4 : public Closeup {
public:
    explicit CloseupRoom5_4(rt::Runtime& runtime);

private:
    rt::DisplayObject* pipeClosed_ = nullptr;
    rt::DisplayObject* pipeOpen_ = nullptr;
    rt::DisplayObject* key_ = nullptr;
};

}  // namespace museum
