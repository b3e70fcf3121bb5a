// A program built without the package's data folder definition: only the
// environment names a folder, and a file found nowhere says so. Its own test
// program, so that no other file sees PELKDataPath without the definition.
#undef PELK_DATA_DIR
#include "files/data_folder.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(DataFolderUndefined, AFileFoundNowhereSaysThereIsNoDataFolder)
{
    ScratchDir scratch("data-folder-undefined");
    unsetenv("PELK_DATA_DIR");
    EXPECT_EQ(pelk::DataFolder(), "");
    const std::string working = std::filesystem::current_path().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(PELKDataPath("font_8x16.tga"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pelk: no se encuentra el archivo font_8x16.tga en la carpeta de trabajo " + working +
                  ", y no hay carpeta de datos (ni la variable de entorno PELK_DATA_DIR ni la definición "
                  "PELK_DATA_DIR al compilar la nombran)\n");
}
