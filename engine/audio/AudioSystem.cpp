/*
 * Holds the one AudioSystem, built on the first Audio() call.
 */
#include "AudioSystem.h"

namespace orbix {

AudioSystem& Audio() {
    static AudioSystem system;
    return system;
}

} // namespace orbix
