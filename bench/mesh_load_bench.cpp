// Mesh loading time against face count, from 10^3 to 10^6 faces. The reader
// is linear in the file: the time per face (items_per_second) stays level
// across the range and the complexity fit at the end reports O(N).
//
// The meshes are triangulated grids written to a temporary directory when the
// benchmark starts and removed when it ends.

#include "scene/item.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int FEWEST_FACES = 1000;
constexpr int MOST_FACES = 1000000;

fs::path meshDirectory;

fs::path MeshPath(int faceCount)
{
    return meshDirectory / ("grid_" + std::to_string(faceCount) + ".mesh");
}

// faceCount triangles over a grid of about square shape, two per cell, with
// coordinates written as a modelling tool would (six decimals).
void WriteGridMesh(int faceCount, const fs::path& path)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(faceCount / 2.0)));
    const int rows = (faceCount / 2 + columns) / columns;
    std::mt19937 random(static_cast<unsigned>(faceCount));
    std::uniform_real_distribution<float> height(-0.5f, 0.5f);

    std::ofstream file(path, std::ios::binary);
    file << "mesh Grid " << faceCount << "\ntextured 0\nvertices " << (rows + 1) * (columns + 1) << "\n";
    file.setf(std::ios::fixed);
    file.precision(6);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            file << "[" << c * 0.1f << "," << r * 0.1f << "," << height(random) << "]\n";
        }
    }
    file << "faces " << faceCount << "\n";
    int written = 0;
    for (int r = 0; r < rows && written < faceCount; ++r) {
        for (int c = 0; c < columns && written < faceCount; ++c) {
            const int corner = r * (columns + 1) + c;
            const int above = corner + columns + 1;
            file << "[" << corner << " " << corner + 1 << " " << above << "]0\n";
            if (++written < faceCount) {
                file << "[" << corner + 1 << " " << above + 1 << " " << above << "]0\n";
                ++written;
            }
        }
    }
}

void LoadMesh(benchmark::State& state)
{
    const int faceCount = static_cast<int>(state.range(0));
    const std::string path = MeshPath(faceCount).string();
    for (auto _ : state) {
        PELKItem item;
        item.LoadMesh(path.c_str());
        if (item.faceCount != faceCount) {
            state.SkipWithError("the mesh did not load in full");
            break;
        }
        benchmark::DoNotOptimize(item.vertices);
    }
    state.SetComplexityN(faceCount);
    state.SetItemsProcessed(state.iterations() * faceCount);
}

BENCHMARK(LoadMesh)
    ->RangeMultiplier(10)
    ->Range(FEWEST_FACES, MOST_FACES)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    meshDirectory = fs::temp_directory_path() / ("pelk-mesh-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(meshDirectory);
    for (int faces = FEWEST_FACES; faces <= MOST_FACES; faces *= 10) {
        WriteGridMesh(faces, MeshPath(faces));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    fs::remove_all(meshDirectory, ignored);
    return 0;
}
