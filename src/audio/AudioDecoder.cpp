/*
 * Picks a decoder from the first four bytes of the file, then hands the rewound file and the error
 * slot on to it.
 */
#include "audio/AudioDecoder.h"

#include "audio/BassAudio.h"
#include "audio/StreamFile.h"
#include "audio/VorbisDecoder.h"
#include "audio/WavDecoder.h"

#include <cstring>

namespace audio {

std::unique_ptr<AudioDecoder> OpenDecoder(StreamFile& file, int& error)
{
    char magic[4] = {};
    const size_t got = file.Read(magic, sizeof magic);
    // Puts the four magic bytes back, so that the chosen decoder starts at byte 0.
    if (!file.Seek(0)) {
        error = BASS_ERROR_FILEREAD;
        return nullptr;
    }
    error = BASS_ERROR_FILEFORM;
    if (got == sizeof magic && std::memcmp(magic, "RIFF", 4) == 0)
        return WavDecoder::Open(file, error);
    if (got == sizeof magic && std::memcmp(magic, "OggS", 4) == 0)
        return VorbisDecoder::Open(file, error);
    return nullptr;
}

}  // namespace audio
