/*
 * Adapts a StreamFile to libvorbisfile's callbacks and hands out interleaved float frames. Open
 * lets the library parse the headers, checks the layout and fixes channels_ and rate_; Read then
 * decodes block by block against those two values, and Rewind seeks to sample 0. The library holds
 * a raw pointer to the StreamFile, so the file must outlive the decoder.
 */
#include "audio/VorbisDecoder.h"

#include "audio/BassAudio.h"
#include "audio/StreamFile.h"

#include <climits>
#include <cstdio>

namespace audio {

namespace {

size_t ReadFile(void* buffer, size_t size, size_t count, void* source)
{
    if (size == 0)
        return 0;
    return static_cast<StreamFile*>(source)->Read(buffer, size * count) / size;
}

// Turns the three origins into an absolute offset: at position 1000, SEEK_CUR with -200 seeks to
// 800. Negative targets are refused before the cast, which would make them huge.
int SeekFile(void* source, ogg_int64_t offset, int origin)
{
    StreamFile* file = static_cast<StreamFile*>(source);
    int64_t target = offset;
    if (origin == SEEK_CUR)
        target += static_cast<int64_t>(file->Position());
    else if (origin == SEEK_END)
        target += static_cast<int64_t>(file->Length());
    if (target < 0)
        return -1;
    return file->Seek(static_cast<uint64_t>(target)) ? 0 : -1;
}

long TellFile(void* source)
{
    return static_cast<long>(static_cast<StreamFile*>(source)->Position());
}

// The file is closed by the stream, not by libvorbisfile.
const ov_callbacks kCallbacks = {ReadFile, SeekFile, nullptr, TellFile};

}  // namespace

std::unique_ptr<AudioDecoder> VorbisDecoder::Open(StreamFile& file, int& error)
{
    error = BASS_ERROR_FILEFORM;
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder);
    if (ov_open_callbacks(&file, &decoder->vorbis_, nullptr, 0, kCallbacks) != 0)
        return nullptr;
    // Tells the destructor that there is library state to free; a rejection below destroys the
    // decoder and so runs ov_clear too.
    decoder->opened_ = true;
    const vorbis_info* info = ov_info(&decoder->vorbis_, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 384000)
        return nullptr;
    decoder->channels_ = info->channels;
    decoder->rate_ = static_cast<uint32_t>(info->rate);
    error = BASS_OK;
    return decoder;
}

VorbisDecoder::~VorbisDecoder()
{
    if (opened_)
        ov_clear(&vorbis_);
}

size_t VorbisDecoder::Read(float* out, size_t frames)
{
    const int wanted = frames > INT_MAX ? INT_MAX : static_cast<int>(frames);
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        // The library may return fewer frames than wanted, so a short count is not the end; 0 is.
        const long got = ov_read_float(&vorbis_, &planes, wanted, &section);
        if (got == OV_HOLE)
            continue;  // a gap in damaged data: go on after it
        if (got <= 0)
            return 0;
        // A chained file whose next link changes the layout ends here.
        const vorbis_info* info = ov_info(&vorbis_, section);
        if (!info || info->channels != channels_ || static_cast<uint32_t>(info->rate) != rate_)
            return 0;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels_; ++c)
                *out++ = planes[c][i];
        return static_cast<size_t>(got);
    }
}

bool VorbisDecoder::Rewind()
{
    return ov_pcm_seek(&vorbis_, 0) == 0;
}

}  // namespace audio
