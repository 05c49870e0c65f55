/*
 * A function-local static gives the whole program one counter, made on first use.
 */
#include "framework/win/ComObject.h"

namespace FrameworkDetail {
std::atomic<long>& ComObjectsAlive() {
    static std::atomic<long> alive{0};
    return alive;
}
} // namespace FrameworkDetail
