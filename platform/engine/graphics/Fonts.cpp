/*
 * Turns a text style into an empty Pango layout with family, weight and size set. A font file that
 * yields a family wins over the font name. Both lookups keep their answer in a map, failures
 * included, so a name or path is examined once. All layouts share one font map and context.
 */
#include "platform/engine/graphics/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/engine/graphics/TextStyle.h"
#include "platform/engine/storage/FileUtils.h"

namespace engine {
namespace {

/// One family with Latin, Hangul, kana and Han keeps mixed text in one voice.
constexpr char defaultFamilies[] = "Noto Sans CJK KR,Noto Sans,sans-serif";

}  // namespace

Fonts* Fonts::getInstance() {
    // Never deleted, so the font map and context last until the process ends.
    static auto* const instance = new Fonts;
    return instance;
}

Fonts::Fonts() : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_)) {
    // Unhinted metrics give the same line breaks at every scale of the window.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // Pango would otherwise round glyph positions to whole units, and the unhinted metrics above
    // would lose their fractions.
    pango_context_set_round_glyph_positions(context_, false);
}

PangoLayout* Fonts::newLayout(const TextStyle& style) {
    const Face& inFile = faceInFile(style.fontFile);
    const Face& face = inFile.family.empty() ? faceNamed(style.fontName) : inFile;

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, face.family.c_str());
    pango_font_description_set_weight(font, face.isBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in 1024ths, so size 20 is passed as 20480. An absolute size is not scaled by
    // the screen's resolution.
    pango_font_description_set_absolute_size(font, style.fontSize * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context_);
    // The layout takes a copy, so the description can be freed at once.
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    return layout;
}

const Fonts::Face& Fonts::faceNamed(const std::string& name) {
    const auto [entry, isNew] = facesByName_.try_emplace(name);
    Face& face = entry->second;
    if (!isNew) return face;

    std::string family = name;
    // "Foo Sans-Bold" becomes the family "Foo Sans" in bold; whatever follows "Bold" is dropped
    // too. A bare "Bold" leaves no family and gives the default ones in bold.
    if (const size_t bold = name.find("Bold"); bold != std::string::npos) {
        face.isBold = true;
        family.erase(bold);
        family.erase(family.find_last_not_of(" -") + 1);
    }
    const bool installed = !family.empty() && pango_font_map_get_family(fontMap_, family.c_str());
    face.family = installed ? family + "," + defaultFamilies : defaultFamilies;
    return face;
}

const Fonts::Face& Fonts::faceInFile(const std::string& path) {
    const auto [entry, isNew] = facesByFile_.try_emplace(path);
    Face& face = entry->second;
    // An empty path stops here without a family, which sends `newLayout` on to the font name.
    if (!isNew || path.empty()) return face;

    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    const auto* file = reinterpret_cast<const FcChar8*>(fullPath.c_str());
    int faceCount = 0;
    FcPattern* pattern = FcFreeTypeQuery(file, 0, nullptr, &faceCount);
    if (!pattern) return face;

    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && FcConfigAppFontAddFile(nullptr, file)) {
        // Stays regular if the pattern holds no single whole number for the weight.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
        // `family` points into the pattern, so it has to be copied before the pattern is
        // destroyed.
        face = {std::string(reinterpret_cast<const char*>(family)) + "," + defaultFamilies, weight >= FC_WEIGHT_BOLD};
        // Pango caches what it knows of the installed fonts, and would not find the added file
        // without this call.
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    }
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace engine
