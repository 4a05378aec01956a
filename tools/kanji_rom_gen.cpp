// Burns the Kanji ROM: renders every glyph of the 16-dot JIS fonts into 1-bit
// rows and writes them out as C++ tables, so the program carries its own
// character generator and never opens a font at run time.
//
//   kanji_rom_gen <jiskan16.pcf.gz> <8x16rk.pcf.gz> <out.cpp>
//
// The tables it writes (namespace platform::kanji_rom_data) are declared in
// src/platform/kanji_rom_tables.h, which the written file includes, so a
// table that drifts from its declaration stops the build.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kCellHeight = 16;
// Every glyph cell hangs from the top of its text row with the baseline this
// far down, whatever the font says; a font with a taller ascent loses its top
// dots rather than pushing the row out of line with its neighbours.
constexpr int kBaseline = 14;
constexpr int kJisRows = 94;  // JIS X 0208 rows (ku) and cells per row (ten)

struct Glyph {
  std::uint16_t rows[kCellHeight] = {};
};

struct FontReport {
  int ascent = 0, descent = 0;
  int clipped_dots = 0;  // dots that fell outside the cell
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "kanji_rom_gen: %s\n", message.c_str());
  std::exit(1);
}

// FreeType only carries message strings when built to, so the common cases
// are spelt out here.
std::string Describe(FT_Error e) {
  if (const char* text = FT_Error_String(e)) return text;
  switch (e) {
    case FT_Err_Cannot_Open_Resource: return "no such file or not readable";
    case FT_Err_Unknown_File_Format: return "not a font FreeType can read";
    default: return "FreeType error " + std::to_string(e);
  }
}

class Font {
 public:
  Font(FT_Library library, const char* path, const char* expected_charset, int cell_width)
      : path_(path), cell_width_(cell_width) {
    if (FT_Error e = FT_New_Face(library, path, 0, &face_)) {
      Fail(std::string("cannot open font ") + path + ": " + Describe(e));
    }
    // The character codes are only meaningful in the font's own character
    // set, so a swapped pair of arguments must not quietly burn a wrong ROM.
    BDF_PropertyRec registry;
    if (FT_Get_BDF_Property(face_, "CHARSET_REGISTRY", &registry) != 0 ||
        registry.type != BDF_PROPERTY_TYPE_ATOM || registry.u.atom == nullptr) {
      Fail(std::string(path) + " names no character set (not a PCF/BDF font?)");
    }
    if (strncasecmp(registry.u.atom, expected_charset, std::strlen(expected_charset)) != 0) {
      Fail(std::string(path) + " holds " + registry.u.atom + " characters, expected " +
           expected_charset);
    }
    SelectCellSize();
    // PCF fonts in a legacy character set come with a single charmap that
    // FreeType does not make current by itself; without it no code maps.
    if (face_->charmap == nullptr) {
      if (face_->num_charmaps < 1 || FT_Set_Charmap(face_, face_->charmaps[0]) != 0) {
        Fail(std::string(path) + " has no usable character map");
      }
    }
    report_.ascent = int(face_->size->metrics.ascender >> 6);
    report_.descent = int(-(face_->size->metrics.descender >> 6));
  }
  ~Font() { FT_Done_Face(face_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph for `code`, placed in the cell; false where the font has none.
  bool Render(unsigned long code, Glyph& out) {
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0) return false;
    if (FT_Error e = FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
      Fail(path_ + ": cannot render code " + Hex(code) + ": " + Describe(e));
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      Fail(path_ + ": code " + Hex(code) + " did not render as a 1-bit bitmap");
    }
    out = Glyph{};
    for (int r = 0; r < int(bitmap.rows); ++r) {
      // A negative pitch means the buffer holds the rows bottom first.
      const unsigned char* src =
          bitmap.pitch >= 0 ? bitmap.buffer + std::ptrdiff_t(r) * bitmap.pitch
                            : bitmap.buffer + std::ptrdiff_t(bitmap.rows - 1 - r) * -bitmap.pitch;
      const int y = kBaseline - slot->bitmap_top + r;
      for (int c = 0; c < int(bitmap.width); ++c) {
        if (!(src[c >> 3] & (0x80 >> (c & 7)))) continue;
        const int x = slot->bitmap_left + c;
        if (y < 0 || y >= kCellHeight || x < 0 || x >= cell_width_) {
          ++report_.clipped_dots;
          continue;
        }
        out.rows[y] |= std::uint16_t(1u << (cell_width_ - 1 - x));
      }
    }
    return true;
  }

  const FontReport& Report() const { return report_; }
  const std::string& Path() const { return path_; }

  static std::string Hex(unsigned long code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04lX", code);
    return buf;
  }

 private:
  // Bitmap fonts only come in the sizes they were drawn at; pick the 16-dot one.
  void SelectCellSize() {
    for (int i = 0; i < face_->num_fixed_sizes; ++i) {
      if (face_->available_sizes[i].height == kCellHeight) {
        if (FT_Select_Size(face_, i) != 0) break;
        return;
      }
    }
    Fail(path_ + " has no " + std::to_string(kCellHeight) + "-dot bitmap strike");
  }

  std::string path_;
  int cell_width_;
  FT_Face face_ = nullptr;
  FontReport report_;
};

// The rows of one glyph as a brace list; blank rows are written as a bare 0
// because most of them are, and that keeps the source small.
void WriteGlyph(std::ostream& out, const Glyph& g, unsigned long code) {
  out << "  {";
  for (int r = 0; r < kCellHeight; ++r) {
    if (r) out << ',';
    if (g.rows[r] == 0) {
      out << '0';
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%X", g.rows[r]);
      out << buf;
    }
  }
  out << "},  // " << Font::Hex(code) << '\n';
}

void PrintReport(const Font& font, int glyphs) {
  // An empty table would still compile into a ROM that draws nothing at all.
  if (glyphs == 0) Fail(font.Path() + " yielded no glyphs for its character codes");
  const FontReport& r = font.Report();
  std::printf("kanji_rom_gen: %s: %d glyphs, ascent %d, descent %d\n", font.Path().c_str(),
              glyphs, r.ascent, r.descent);
  if (r.ascent != kBaseline || r.ascent + r.descent != kCellHeight) {
    std::fprintf(stderr,
                 "kanji_rom_gen: warning: %s is not a %d+%d font; its glyphs are still hung "
                 "from a baseline %d dots down\n",
                 font.Path().c_str(), kBaseline, kCellHeight - kBaseline, kBaseline);
  }
  if (r.clipped_dots > 0) {
    std::fprintf(stderr, "kanji_rom_gen: warning: %s: %d dots fell outside the cell\n",
                 font.Path().c_str(), r.clipped_dots);
  }
}

// Only the printable codes of JIS X 0201 go in: the font also draws the
// control codes and 0xA0, but the machine never prints those as glyphs.
std::string HalfWidthTables(Font& font) {
  std::vector<int> index(256, 0);
  std::ostringstream glyphs;
  int count = 0;
  for (int b = 0; b < 256; ++b) {
    if (!((b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF))) continue;
    Glyph g;
    if (!font.Render(unsigned(b), g)) continue;
    WriteGlyph(glyphs, g, unsigned(b));
    index[b] = ++count;
  }
  PrintReport(font, count);
  std::ostringstream out;
  out << "// 8 x 16, leftmost dot in bit 7.\n"
      << "const std::uint16_t kHalfWidthGlyphs[" << count << "][16] = {\n"
      << glyphs.str() << "};\n\n"
      << "// By byte: 1 + the glyph's place in kHalfWidthGlyphs, 0 for none.\n"
      << "const std::uint8_t kHalfWidthIndex[256] = {\n";
  for (int b = 0; b < 256; ++b) out << (b % 16 ? "," : b ? ",\n  " : "  ") << index[b];
  out << "\n};\n\n";
  return out.str();
}

std::string FullWidthTables(Font& font) {
  std::vector<int> index(kJisRows * kJisRows, 0);
  std::ostringstream glyphs;
  int count = 0;
  for (int ku = 1; ku <= kJisRows; ++ku) {
    for (int ten = 1; ten <= kJisRows; ++ten) {
      const unsigned long code = ((ku + 0x20) << 8) | (ten + 0x20);
      Glyph g;
      if (!font.Render(code, g)) continue;
      WriteGlyph(glyphs, g, code);
      index[(ku - 1) * kJisRows + (ten - 1)] = ++count;
    }
  }
  PrintReport(font, count);
  std::ostringstream out;
  out << "// 16 x 16, leftmost dot in bit 15.\n"
      << "const std::uint16_t kFullWidthGlyphs[" << count << "][16] = {\n"
      << glyphs.str() << "};\n\n"
      << "// By (ku - 1) * 94 + (ten - 1): 1 + the glyph's place in kFullWidthGlyphs,\n"
      << "// 0 for none. One line per JIS row.\n"
      << "const std::uint16_t kFullWidthIndex[94 * 94] = {\n";
  for (int ku = 0; ku < kJisRows; ++ku) {
    out << "  ";
    for (int ten = 0; ten < kJisRows; ++ten) out << index[ku * kJisRows + ten] << ',';
    out << '\n';
  }
  out << "};\n\n";
  return out.str();
}

// Written aside and renamed into place, so an interrupted run never leaves a
// half-written file that the build would take as up to date.
void WriteFile(const std::filesystem::path& target, const std::string& text) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) Fail("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Fail("cannot write " + target.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <jiskan16.pcf.gz> <8x16rk.pcf.gz> <out.cpp>\n", argv[0]);
    return 2;
  }
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) Fail("cannot start FreeType");
  std::string tables;
  {
    // Both opened before either is rendered, so a bad argument is reported
    // before any work is done.
    Font full_width(library, argv[1], "JISX0208", 16);
    Font half_width(library, argv[2], "JISX0201", 8);
    tables = HalfWidthTables(half_width);
    tables += FullWidthTables(full_width);
  }
  FT_Done_FreeType(library);

  WriteFile(argv[3], std::string("// Generated by kanji_rom_gen from ") + argv[1] + " and " +
                         argv[2] +
                         ". Do not edit.\n"
                         "#include \"platform/kanji_rom_tables.h\"\n\n"
                         "namespace platform::kanji_rom_data {\n\n" +
                         tables + "}  // namespace platform::kanji_rom_data\n");
  return 0;
}
