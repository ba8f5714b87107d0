/*
 * Takes sound calls that name sounds and instances by number, checks them and passes them to the
 * one SoundManager held by Audio(). Loading turns the path's slashes, checks the slot, reads the
 * whole file, decodes it to PCM and only then hands it to the manager. Saving, deleting, playing,
 * stopping and counting report an ID out of range through ReportError. Calls on an instance look
 * it up afresh and quietly do nothing, or return zero, once it is gone.
 */
#include <orbix/Sound.h>

#include <algorithm>

#include "AudioSystem.h"
#include "OggVorbis.h"
#include "WavFile.h"
#include "core/ErrorReport.h"
#include "platform/linux/files/File.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {

namespace {

SoundManager& Sounds() {
    return Audio().sounds;
}

std::string SlashPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Slot 0 of the table stays unused, so the highest ID is one below the table size: 300 slots give
// "299".
std::string MaxIdText() {
    return std::to_string(SoundManager::kMaxSounds - 1);
}

// The two loaders differ only in their messages and their decoder.
struct SoundLoader {
    const char* prefix; // "Could not add sound file " or "Could not add OGG sound file "
    // Only builds the text, which ReadSoundFile then reports.
    std::string (*openFailure)(const std::string& path);
    // Reports its own failure before returning false, so LoadInto must not report a second time.
    bool (*decode)(const std::string& path, const std::vector<uint8_t>& bytes, DecodedSound& sound);
};

std::string WavOpenFailure(const std::string& path) {
    return "Could not add sound file " + path + " - Could not load file";
}

std::string OggOpenFailure(const std::string& path) {
    return Format("Failed to open OGG file: %s", path.c_str());
}

bool DecodeWavFile(const std::string& path, const std::vector<uint8_t>& bytes, DecodedSound& sound) {
    std::string failure;
    if (ParseWav(bytes, sound, failure)) {
        // Still a success: ParseWav has already sized the data to the bytes that are there.
        if (sound.cutShort)
            ORBIX_LOG_WARN("Sound file %s is cut short, it plays the part that is there", path.c_str());
        return true;
    }
    // ParseWav's failure texts begin with " - ", so they join the path without a separator.
    ReportError("Could not add sound file " + path + failure);
    return false;
}

bool DecodeOggFile(const std::string& path, const std::vector<uint8_t>& bytes, DecodedSound& sound) {
    if (DecodeOggWhole(bytes, sound)) return true;
    ReportError(Format("Failed to read OGG file: %s", path.c_str()));
    return false;
}

const SoundLoader kWavLoader{"Could not add sound file ", WavOpenFailure, DecodeWavFile};
const SoundLoader kOggLoader{"Could not add OGG sound file ", OggOpenFailure, DecodeOggFile};

bool ReadSoundFile(const SoundLoader& loader, const std::string& path, std::vector<uint8_t>& bytes) {
    if (ReadWholeFile(path, bytes)) return true;
    ReportError(loader.openFailure(path));
    return false;
}

// Both ID checks come before the read, so a refused ID costs no file access. A taken slot is
// refused rather than replaced, because voices may still be reading the old sound's data. Decoding
// goes into a local, so a failed load leaves the slot empty.
bool LoadInto(const SoundLoader& loader, uint32_t id, const std::string& rawPath) {
    const std::string path = SlashPath(rawPath);
    if (!SoundManager::ValidId(id)) {
        ReportError(loader.prefix + path + " - ID must be between 1 and " + MaxIdText());
        return false;
    }
    if (Sounds().GetFile(id)) {
        ReportError(loader.prefix + path + " - ID " + std::to_string(id) + " already taken");
        return false;
    }
    std::vector<uint8_t> bytes;
    DecodedSound sound;
    if (!ReadSoundFile(loader, path, bytes) || !loader.decode(path, bytes, sound)) return false;
    Sounds().AddFile(id, path, std::move(sound));
    return true;
}

// ID 0 is not a valid slot, which frees it to mean failure. The ID found here passes both checks
// in LoadInto, so a false from there means that reading or decoding failed and was already
// reported.
uint32_t LoadAuto(const SoundLoader& loader, const std::string& path) {
    const uint32_t id = Sounds().FindFreeId();
    if (id == 0) {
        ReportError(loader.prefix + SlashPath(path) + " - No free ID found");
        return 0;
    }
    return LoadInto(loader, id, path) ? id : 0;
}

// The pointer is good only until the instance is retired, after which its record is blanked and
// may be reused for another sound. Look it up for each call and keep the ID, not the pointer.
SoundInstance* LiveInstance(uint32_t instanceId) {
    return Sounds().GetInstance(instanceId);
}

} // namespace

uint32_t LoadSound(const std::string& path) {
    return LoadAuto(kWavLoader, path);
}
// The result is dropped: a caller learns of a failure from the report, or by asking
// GetSoundExists.
void LoadSound(uint32_t id, const std::string& path) {
    LoadInto(kWavLoader, id, path);
}
uint32_t LoadSoundOGG(const std::string& path) {
    return LoadAuto(kOggLoader, path);
}
void LoadSoundOGG(uint32_t id, const std::string& path) {
    LoadInto(kOggLoader, id, path);
}

void SaveSound(uint32_t id, const std::string& rawPath) {
    const std::string path = SlashPath(rawPath);
    const std::string prefix = "Could not save sound file " + path;
    if (!SoundManager::ValidId(id)) {
        ReportError(prefix + " - ID must be between 1 and " + MaxIdText());
        return;
    }
    const SoundFile* file = Sounds().GetFile(id);
    if (!file) {
        ReportError(prefix + " - ID " + std::to_string(id) + " does not exist");
        return;
    }
    // The manager holds decoded PCM whatever the source was, so a sound loaded from OGG is written
    // out as a WAV file too.
    const std::vector<uint8_t> bytes = BuildWav(file->format, file->data);
    File out;
    if (!out.OpenToWrite(path, false)) {
        ReportError(prefix + " - Could not open file for writing");
        return;
    }
    out.WriteData(bytes.data(), static_cast<uint32_t>(bytes.size()));
    out.Close();
}

void DeleteSound(uint32_t id) {
    // ValidId would refuse 0, which here means every sound, so only the upper bound is tested. An
    // ID in range with no sound passes quietly, as DeleteFile returns early for it.
    if (id >= SoundManager::kMaxSounds) {
        ReportError("Could not delete sound file " + std::to_string(id) + " - ID must be between 1 and " +
                    MaxIdText());
        return;
    }
    if (id == 0) {
        Sounds().DeleteAllFiles();
    } else {
        Sounds().DeleteFile(id);
    }
}

int GetSoundExists(uint32_t id) {
    // GetFile gives null for an ID out of range as well, so this query answers 0 without a report.
    return Sounds().GetFile(id) ? 1 : 0;
}

uint32_t PlaySound(uint32_t id, int volume, int loop) {
    if (!SoundManager::ValidId(id)) {
        ReportError("Could not play sound file " + std::to_string(id) + " - ID must be between 1 and " +
                    MaxIdText());
        return 0;
    }
    if (!Sounds().GetFile(id)) {
        ReportError("Could not play sound file - ID " + std::to_string(id) + " does not exist");
        return 0;
    }
    // This can still be 0: silently when the audio engine is not open, or after a report when the
    // voice fails.
    return Sounds().Play(id, volume, loop);
}

void StopSound(uint32_t id) {
    // As in DeleteSound, 0 stands for all sounds and must get past this check.
    if (id >= SoundManager::kMaxSounds) {
        ReportError("Could not stop sound file " + std::to_string(id) + " - ID must be between 0 and " +
                    MaxIdText());
        return;
    }
    if (id == 0) {
        Sounds().StopAllInstances();
    } else {
        Sounds().StopFileInstances(id);
    }
}

int GetSoundInstances(uint32_t id) {
    if (!SoundManager::ValidId(id)) {
        ReportError("Could not count sound instances " + std::to_string(id) + " - ID must be between 1 and " +
                    MaxIdText());
        return 0;
    }
    const SoundFile* file = Sounds().GetFile(id);
    // The count drops when the manager retires an instance, so a sound that has run out is still
    // counted until the next UpdateInstances.
    return file ? file->instanceCount : 0;
}

int GetSoundsPlaying(uint32_t id) {
    return GetSoundInstances(id);
}
float GetSoundMaxRate() {
    return SoundManager::kMaxRate;
}
float GetSoundMinRate() {
    return SoundManager::kMinRate;
}
void SetSoundSystemVolume(int volume) {
    Sounds().SetSystemVolume(volume);
}

void StopSoundInstance(uint32_t instanceId) {
    Sounds().StopInstance(instanceId);
}

void SetSoundInstanceVolume(uint32_t instanceId, int volume) {
    if (SoundInstance* inst = LiveInstance(instanceId)) Sounds().SetInstanceVolume(*inst, volume);
}

void SetSoundInstanceRate(uint32_t instanceId, float rate) {
    if (SoundInstance* inst = LiveInstance(instanceId)) Sounds().SetInstanceRate(*inst, rate);
}

void SetSoundInstanceBalance(uint32_t instanceId, float balance) {
    if (SoundInstance* inst = LiveInstance(instanceId)) Sounds().SetInstanceBalance(*inst, balance);
}

int GetSoundInstancePlaying(uint32_t instanceId) {
    // Tells whether the record is live, not whether samples are sounding: it stays 1 from the end
    // of the sound until the next UpdateInstances.
    return LiveInstance(instanceId) ? 1 : 0;
}

int GetSoundInstanceVolume(uint32_t instanceId) {
    const SoundInstance* inst = LiveInstance(instanceId);
    return inst ? inst->volume : 0;
}

float GetSoundInstanceRate(uint32_t instanceId) {
    const SoundInstance* inst = LiveInstance(instanceId);
    return inst ? inst->rate : 0.0f;
}

int GetSoundInstanceLoop(uint32_t instanceId) {
    const SoundInstance* inst = LiveInstance(instanceId);
    // The passes finished so far, not the loop value given to PlaySound. With loop 3 it reads 0,
    // 1, then 2, and 0 again once the instance is retired.
    return inst ? inst->loopsCompleted : 0;
}

} // namespace orbix
