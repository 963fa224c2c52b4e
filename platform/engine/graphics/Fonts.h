#pragma once

#include <map>
#include <string>

// NOLINTBEGIN(bugprone-reserved-identifier): Pango's own names
using PangoContext = struct _PangoContext;
using PangoFontMap = struct _PangoFontMap;
using PangoLayout = struct _PangoLayout;
// NOLINTEND(bugprone-reserved-identifier)

namespace engine {

struct TextStyle;

/// Finds the face for a text style among the installed fonts and the font files that were asked for.
class Fonts {
public:
    static Fonts* getInstance();

    /// An empty layout in the style's face and size. The caller owns it.
    PangoLayout* newLayout(const TextStyle& style);

private:
    struct Face {
        std::string family;
        bool isBold = false;
    };

    Fonts();

    const Face& faceNamed(const std::string& name);
    /// Without a family when the file cannot be read.
    const Face& faceInFile(const std::string& path);

    PangoFontMap* fontMap_;
    PangoContext* context_;
    std::map<std::string, Face> facesByName_;
    std::map<std::string, Face> facesByFile_;
};

}  // namespace engine
