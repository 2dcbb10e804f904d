// Writes the interface's bitmap fonts ("Fonts/HeadTitle", "Fonts/NormalText", "Fonts/NormalBoldText",
// picture and metrics each) rasterised from the DejaVu fonts in the data folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ui/Font.h"
#include "frame/resources/VESharedResources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_bitmap_fonts FONTS_FOLDER\n");
    return 2;
  }
  const std::filesystem::path fonts(argv[1]);
  // Printable ASCII and Latin-1: the fixed texts of the interface are drawn with these fonts.
  std::u32string characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters += c;
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters += c;
  struct Row {
    const char* name;
    const char* trueType;
    int size;
  };
  const Row rows[] = {{"HeadTitle", "DejaVuSans-Bold.ttf", VESharedResources::HEAD_TITLE_SIZE},
                      {"NormalText", "DejaVuSans.ttf", VESharedResources::NORMAL_TEXT_SIZE},
                      {"NormalBoldText", "DejaVuSans-Bold.ttf", VESharedResources::NORMAL_TEXT_SIZE}};
  for (const Row& row : rows) {
    auto font = engine::Font::Load(fonts / row.trueType, row.size);
    if (!font || !font->SaveBitmap(fonts / (std::string(row.name) + ".png"),
                                   fonts / (std::string(row.name) + ".json"), characters)) {
      std::fprintf(stderr, "generate_bitmap_fonts: cannot make %s\n", row.name);
      return 1;
    }
  }
  return 0;
}
