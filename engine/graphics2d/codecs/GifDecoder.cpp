#include "graphics2d/codecs/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics2d/codecs/MemoryReader.h"

namespace orbix {
namespace {

int ReadFromMemory(GifFileType* gif, GifByteType* dest, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    return static_cast<int>(reader->Read(dest, static_cast<size_t>(std::max(length, 0))));
}

struct FrameControl {
    int delayHundredths = 10;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

constexpr uint8_t kTransparent[4] = {0, 0, 0, 0};

// Every frame is a whole canvas the image keeps (compressed), so a file of many tiny frames
// over a large canvas could cost unbounded time and memory; frames past these are not read.
constexpr int kMaxFrames = 4096;
constexpr uint64_t kMaxFramePixelsTotal = 256ull * 1024 * 1024;

struct Rect {
    int x, y, w, h;
};

void FillRect(PixelBuffer& canvas, const Rect& r, const uint8_t colour[4]) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            std::memcpy(canvas.Pixel(x, y), colour, 4);
}

// The part of a frame's rectangle that lies on the canvas.
Rect ClipToCanvas(const GifImageDesc& d, const PixelBuffer& canvas) {
    int x0 = std::clamp(d.Left, 0, static_cast<int>(canvas.width));
    int y0 = std::clamp(d.Top, 0, static_cast<int>(canvas.height));
    int x1 = std::clamp(d.Left + d.Width, 0, static_cast<int>(canvas.width));
    int y1 = std::clamp(d.Top + d.Height, 0, static_cast<int>(canvas.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

class GifReader {
  public:
    GifReader(GifFileType* gif, const GifFrameSink& sink) : gif_(gif), sink_(sink) {}

    // Returns the number of frames delivered, or -1 on a read error before any frame.
    int Run() {
        GifRecordType type;
        do {
            if (DGifGetRecordType(gif_, &type) == GIF_ERROR) break;
            if (type == IMAGE_DESC_RECORD_TYPE) {
                if (!ReadFrame()) break;
            } else if (type == EXTENSION_RECORD_TYPE) {
                if (!ReadExtension()) break;
            }
        } while (type != TERMINATE_RECORD_TYPE);
        return frames_;
    }

  private:
    bool ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            GraphicsControlBlock gcb;
            DGifExtensionToGCB(block[0], block + 1, &gcb);
            control_.delayHundredths = gcb.DelayTime;
            control_.disposal = gcb.DisposalMode;
            control_.transparentIndex = gcb.TransparentColor;
        }
        while (block) {
            if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return false;
        }
        return true;
    }

    bool ReadFrame() {
        const uint64_t canvasPixels = static_cast<uint64_t>(gif_->SWidth) * gif_->SHeight;
        if (frames_ >= kMaxFrames || (frames_ + 1) * canvasPixels > kMaxFramePixelsTotal) return false;
        if (DGifGetImageDesc(gif_) == GIF_ERROR) return false;
        const GifImageDesc& desc = gif_->Image;
        if (!DecodeSizeAcceptable(desc.Width > 0 ? desc.Width : 0, desc.Height > 0 ? desc.Height : 0))
            return false;
        // Made at the first frame, not from the header alone: a few bytes can declare a canvas
        // of hundreds of megabytes and then hold no picture. It starts transparent black,
        // whatever background colour the file names: that colour is only a hint, and honouring
        // it would make every transparent GIF opaque.
        if (canvas_.Empty()) canvas_.Allocate(gif_->SWidth, gif_->SHeight);
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif_->SColorMap;
        Rect area = ClipToCanvas(desc, canvas_);
        if (control_.disposal == DISPOSE_PREVIOUS) saved_ = canvas_;

        std::vector<GifByteType> line(desc.Width);
        auto drawRow = [&](int row) {
            int y = desc.Top + row;
            if (y < area.y || y >= area.y + area.h) return;
            for (int x = area.x; x < area.x + area.w; ++x) {
                int index = line[x - desc.Left];
                if (index == control_.transparentIndex) continue;
                uint8_t* px = canvas_.Pixel(x, y);
                if (map && index < map->ColorCount) {
                    const GifColorType& c = map->Colors[index];
                    px[0] = c.Red, px[1] = c.Green, px[2] = c.Blue, px[3] = 255;
                }
            }
        };
        if (desc.Interlace) {
            static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
                    if (DGifGetLine(gif_, line.data(), desc.Width) == GIF_ERROR) return false;
                    drawRow(row);
                }
        } else {
            for (int row = 0; row < desc.Height; ++row) {
                if (DGifGetLine(gif_, line.data(), desc.Width) == GIF_ERROR) return false;
                drawRow(row);
            }
        }
        sink_(canvas_, control_.delayHundredths / 100.0f);
        ++frames_;

        // Disposal prepares the canvas for the next frame: 2 clears the frame's area to
        // transparent, 3 restores the canvas as it was before this frame.
        if (control_.disposal == DISPOSE_BACKGROUND) {
            FillRect(canvas_, area, kTransparent);
        } else if (control_.disposal == DISPOSE_PREVIOUS && !saved_.Empty()) {
            canvas_ = saved_;
        }
        control_ = FrameControl{};
        return true;
    }

    GifFileType* gif_;
    const GifFrameSink& sink_;
    PixelBuffer canvas_, saved_;
    FrameControl control_;
    int frames_ = 0;
};

} // namespace

bool IsGifData(const uint8_t* data, size_t size) {
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

DecodeResult DecodeGif(const uint8_t* data, size_t size, const GifFrameSink& sink) {
    DecodeResult result;
    MemoryReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = IsGifData(data, size) ? DGifOpen(&reader, ReadFromMemory, &error) : nullptr;
    if (!gif || !DecodeSizeAcceptable(gif->SWidth, gif->SHeight)) {
        if (gif) DGifCloseFile(gif, &error);
        result.error = "Failed to load gif image";
        return result;
    }
    int frames = GifReader(gif, sink).Run();
    DGifCloseFile(gif, &error);
    if (frames <= 0) {
        result.error = "Failed to parse gif image";
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace orbix
