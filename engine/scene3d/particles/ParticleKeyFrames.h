#pragma once
// Colour and scale key frames of a 3D emitter: sorted lists, and the step that moves one
// particle's value along them as it ages.
#include <cstdint>
#include <vector>

namespace orbix {

struct ParticleColourKey {
    float time;
    float value[4]; // red, green, blue, alpha, 0..1
};

struct ParticleScaleKey {
    float time;
    float value[1];
};

// Inserts before the first key whose time is not smaller, so a key added at the time of an
// existing one goes before it. The time is clamped to at least 0.
template <class Key> void InsertKeyFrame(std::vector<Key>& keys, Key key) {
    if (key.time < 0) key.time = 0;
    auto at = keys.begin();
    while (at != keys.end() && at->time < key.time)
        ++at;
    keys.insert(at, key);
}

// Moves a particle of the given age along the keys (at most one key per call) and writes its
// value: key k's value on reaching it when not interpolating, otherwise the blend of keys k
// and k + 1. Does nothing with fewer than two keys.
template <class Key, int N>
void AdvanceKeyFrame(const std::vector<Key>& keys, float age, bool interpolate, uint16_t& index,
                     float (&value)[N]) {
    const size_t count = keys.size();
    if (count < 2) return;
    size_t k = index;
    if (k + 1 < count && age > keys[k].time) {
        if (age >= keys[k + 1].time) {
            index = static_cast<uint16_t>(++k);
            if (!interpolate || k + 1 == count) {
                for (int i = 0; i < N; ++i)
                    value[i] = keys[k].value[i];
            }
        }
        if (interpolate && k + 1 < count && keys[k + 1].time > keys[k].time) {
            const float t = (age - keys[k].time) / (keys[k + 1].time - keys[k].time);
            for (int i = 0; i < N; ++i)
                value[i] = keys[k].value[i] + (keys[k + 1].value[i] - keys[k].value[i]) * t;
        }
    }
}

} // namespace orbix
