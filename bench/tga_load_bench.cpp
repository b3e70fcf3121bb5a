// LoadTGA of 1024 x 1024 files, reading the file included, against peers
// that load the same file and turn it into the engine's 0x00RRGGBB pixels.
// Cases are named tga_load/<file>/<implementation>:
//   files   raw24, raw32 (uncompressed), rle_photo (run-length encoded, a
//           noisy photo-like picture: mostly raw packets), rle_ui (run-length
//           encoded flat panels and lines, as interface art is: long runs),
//           24 bits; rle32_photo and rle32_ui: the same in 32 bits;
//   peers   sdl_image: IMG_Load + SDL_ConvertSurfaceFormat to XRGB8888;
//           stb: stbi_load to RGBA + a swizzle to 0x00RRGGBB.
// Every peer is checked once to give pelk's pixels. The files are written to
// a temporary directory at start and removed at the end.

#include "bench/scratch_files.h"
#include "drawing/buffer.h"
#include "image_files/tga_header.h"
#include "image_files/tga_writer.h"
#include "tools/run_length_tga.h"

#include <benchmark/benchmark.h>

#ifdef PELK_BENCH_SDL_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif
#ifdef PELK_BENCH_STB
#include <stb_image.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = 1024;

// Shared by FilePath and main; it must hold the scratch directory's path before WriteFiles runs.
fs::path directory;

std::string FilePath(const char* name)
{
    return (directory / (std::string(name) + ".tga")).string();
}

// Smooth colour ramps with per-pixel noise: neighbours rarely repeat.
void PaintPhoto(PELKBuffer& image)
{
    // The fixed seed gives the same noise, and so the same files, on each run.
    std::mt19937 random(12345);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // One noise value from 0 to 15 is added to all three channels. Near the right edge red
            // can pass 255 and wrap: x = 1023 with noise 15 gives 270, stored as 14.
            const std::uint32_t noise = random() & 0x0F;
            const std::uint32_t red = (x / 4 + noise) & 0xFF;
            const std::uint32_t green = (y / 4 + noise) & 0xFF;
            const std::uint32_t blue = ((x + y) / 8 + noise) & 0xFF;
            image.PutPixel(x, y, red << 16 | green << 8 | blue);
        }
    }
}

// Flat panels with borders and a few lines of "text": long runs.
void PaintInterface(PELKBuffer& image)
{
    image.Clear(0x202830);
    for (int panel = 0; panel < 12; ++panel) {
        // Twelve panels of 300 x 220 stand in three columns and four rows. The last, panel 11,
        // starts at (680, 780) and ends at (979, 999), inside the 1024-pixel side.
        const int x0 = 40 + (panel % 3) * 320;
        const int y0 = 30 + (panel / 3) * 250;
        for (int y = y0; y < y0 + 220; ++y) {
            for (int x = x0; x < x0 + 300; ++x) {
                const bool border = y == y0 || y == y0 + 219 || x == x0 || x == x0 + 299;
                // Text covers rows 8 to 17 of every 24 and six of every nine columns, so a text
                // row alternates runs of six and three pixels up to column 220. Other panel rows
                // are one long run between the borders.
                const bool text = (y - y0) % 24 >= 8 && (y - y0) % 24 < 18 && (x - x0) % 9 < 6 && x < x0 + 220;
                image.PutPixel(x, y, border ? 0xC0C8D0 : text ? 0xF0F0F0 : 0x3A4654);
            }
        }
    }
}

bool WriteRaw24(const PELKBuffer& image, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    pelk::detail::TgaHeaderFields fields;
    // In the TGA format, type 2 is uncompressed true colour, and descriptor bit 0x20 puts the
    // first row at the top, matching the loop below that writes y = 0 first.
    fields.imageType = 2;
    fields.width = SIDE;
    fields.height = SIDE;
    fields.depth = 24;
    fields.descriptor = 0x20;
    const auto header = pelk::detail::PackTgaHeader(fields);
    std::fwrite(header.data(), 1, header.size(), file);
    std::vector<unsigned char> row(SIDE * 3);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const std::uint32_t pixel = image.GetPixel(x, y);
            // TGA stores blue first, so 0x3A4654 becomes the bytes 54 46 3A.
            row[x * 3] = pixel & 0xFF;
            row[x * 3 + 1] = pixel >> 8 & 0xFF;
            row[x * 3 + 2] = pixel >> 16 & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
}

struct TgaFile {
    const char* name;
    std::vector<std::uint32_t> pixels; // what pelk reads, for checking the peers
};

// The registered cases keep pointers to these elements, so the vector must be complete before
// RegisterCases and must not grow or shrink until the benchmarks have run.
std::vector<TgaFile> files;

void WriteFiles()
{
    PELKBuffer photo(SIDE, SIDE);
    PaintPhoto(photo);
    PELKBuffer ui(SIDE, SIDE);
    PaintInterface(ui);
    WriteRaw24(photo, FilePath("raw24"));
    SaveTGA(SIDE, SIDE, photo.GetPixels(), FilePath("raw32").c_str());
    SaveRunLengthTGA(photo, FilePath("rle_photo").c_str());
    SaveRunLengthTGA(ui, FilePath("rle_ui").c_str());
    SaveRunLengthTGA(photo, FilePath("rle32_photo").c_str(), 32);
    SaveRunLengthTGA(ui, FilePath("rle32_ui").c_str(), 32);
    for (const char* name : {"raw24", "raw32", "rle_photo", "rle_ui", "rle32_photo", "rle32_ui"}) {
        PELKBuffer loaded;
        loaded.LoadTGA(FilePath(name).c_str());
        // The inner braces hold two pointers, which select the vector's range constructor and copy
        // the pixels, so they outlive the buffer that loaded them.
        files.push_back({name, {loaded.pixels, loaded.pixels + std::size_t(loaded.width) * loaded.height}});
    }
}

void Pelk(benchmark::State& state, const TgaFile* file)
{
    const std::string path = FilePath(file->name);
    for (auto _ : state) {
        // The buffer is created inside the loop, so its allocation and release are timed along
        // with reading and decoding.
        PELKBuffer image;
        image.LoadTGA(path.c_str());
        benchmark::DoNotOptimize(image.pixels);
    }
    // Items are pixels, 1,048,576 per iteration, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

#ifdef PELK_BENCH_SDL_IMAGE
// Returns a surface the caller must free, or null if the file does not load. The surface as loaded
// is freed here once its converted copy exists.
SDL_Surface* SdlLoad(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

void SdlImage(benchmark::State& state, const TgaFile* file)
{
    const std::string path = FilePath(file->name);
    SDL_Surface* check = SdlLoad(path);
    // A null surface or a wrong size makes this false, and both loops test it first, so no pixel
    // is then read.
    bool same = check != nullptr && check->w == SIDE && check->h == SIDE;
    for (int y = 0; same && y < SIDE; ++y) {
        // Pitch counts bytes and may include padding after each row, so the step is taken on a
        // char pointer before the cast to 32-bit pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(check->pixels) + y * check->pitch);
        for (int x = 0; same && x < SIDE; ++x) {
            // The top byte of this format carries no colour, so it is masked off before comparing.
            same = (row[x] & 0xFFFFFF) == file->pixels[std::size_t(y) * SIDE + x];
        }
    }
    SDL_FreeSurface(check);
    if (!same) {
        state.SkipWithError("SDL_image does not give pelk's pixels");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* surface = SdlLoad(path);
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
#endif

#ifdef PELK_BENCH_STB
std::vector<std::uint32_t> StbLoad(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for four channels makes the output RGBA whatever the file's depth, which is why the
    // loop steps by 4; channels only receives the file's own count.
    unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = rgba + 4 * i;
        // Bytes 3A 46 54 FF become 0x3A4654; alpha is dropped.
        pixels[i] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return pixels;
}

void Stb(benchmark::State& state, const TgaFile* file)
{
    const std::string path = FilePath(file->name);
    // The comparison stays outside the timed loop, while the loop's own calls include decoding,
    // the swizzle and the vector's allocation.
    if (StbLoad(path) != file->pixels) {
        state.SkipWithError("stb_image does not give pelk's pixels");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint32_t> pixels = StbLoad(path);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
#endif

void RegisterCases()
{
    // The loop variable is a reference, so &file is the address of the element in files and stays
    // valid after this function returns.
    for (const TgaFile& file : files) {
        const std::string group = std::string("tga_load/") + file.name + "/";
        benchmark::RegisterBenchmark((group + "pelk").c_str(), Pelk, &file)->Unit(benchmark::kMillisecond);
#ifdef PELK_BENCH_SDL_IMAGE
        benchmark::RegisterBenchmark((group + "sdl_image").c_str(), SdlImage, &file)->Unit(benchmark::kMillisecond);
#endif
#ifdef PELK_BENCH_STB
        benchmark::RegisterBenchmark((group + "stb").c_str(), Stb, &file)->Unit(benchmark::kMillisecond);
#endif
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The files must be written first, because RegisterCases makes its cases from the list that
    // WriteFiles fills; with an empty list it would register none.
    return RunWithScratchFiles(argc, argv, "pelk-tga-bench", directory, [] {
        WriteFiles();
        RegisterCases();
    });
}
