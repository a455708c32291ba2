// Location bookkeeping of a touch.
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    Vec2 p(x, y);
    if (!started_) {
        started_ = true;
        start_ = p;
        previous_ = p;
    } else {
        previous_ = location_;
    }
    location_ = p;
}

}  // namespace engine
