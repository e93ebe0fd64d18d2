#pragma once
// A wait object a routine can co_await through Wait::Custom. The scheduler asks KeepWaiting() once
// per frame (stage 5), starting on the frame after the routine began waiting; the routine resumes
// on the first frame on which it answers false.

namespace Engine {

class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

} // namespace Engine
