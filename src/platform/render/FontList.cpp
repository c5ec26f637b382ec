/*
 * Builds the default font chain on the first call and returns a reference to that same list from
 * then on. Position in the list is the fallback order, so moving an entry can change which face
 * draws a character that several of them have. File names are only put together here; nothing
 * checks that the files exist.
 */
#include "platform/render/FontList.h"

namespace engine::render {

const std::vector<FontFace>& DefaultFontList() {
    static const std::vector<FontFace> list = [] {
        // "SansThai" becomes NotoSansThai-Regular.ttf and NotoSansThai-Bold.ttf. Passing false for
        // bold leaves boldFile empty, which asks for a bold made from the regular face.
        auto noto = [](const std::string& name, std::vector<Script> scripts, bool bold = true) {
            FontFace f;
            f.file = "Noto" + name + "-Regular.ttf";
            if (bold) f.boldFile = "Noto" + name + "-Bold.ttf";
            f.scripts = std::move(scripts);
            return f;
        };
        std::vector<FontFace> l;
        FontFace dejavu;
        dejavu.file = "DejaVuSans.ttf";
        dejavu.boldFile = "DejaVuSans-Bold.ttf";
        l.push_back(dejavu);
        l.push_back(noto("SansDevanagari", {Script::Devanagari}));
        l.push_back(noto("SansBengali", {Script::Bengali}));
        l.push_back(noto("SansArabic", {Script::Arabic}));
        l.push_back(noto("SansHebrew", {Script::Hebrew}));
        l.push_back(noto("SansGurmukhi", {Script::Gurmukhi}));
        l.push_back(noto("SansGujarati", {Script::Gujarati}));
        l.push_back(noto("SansOriya", {Script::Oriya}));
        l.push_back(noto("SansTamil", {Script::Tamil}));
        l.push_back(noto("SansTelugu", {Script::Telugu}));
        l.push_back(noto("SansKannada", {Script::Kannada}));
        l.push_back(noto("SansMalayalam", {Script::Malayalam}));
        l.push_back(noto("SansSinhala", {Script::Sinhala}));
        l.push_back(noto("SansThai", {Script::Thai}));
        l.push_back(noto("SansArmenian", {Script::Armenian}));
        l.push_back(noto("SansGeorgian", {Script::Georgian}));
        l.push_back(noto("SansEthiopic", {Script::Ethiopic}));
        // With no scripts named, this face is not asked first for anything; it serves characters
        // the faces before it lack.
        l.push_back(noto("Sans", {}));
        // Simplified Chinese face of the collection; it also has kana and hangul.
        FontFace cjk;
        cjk.file = "NotoSansCJK-Regular.ttc";
        cjk.index = 2;
        cjk.scripts = {Script::Han, Script::Hiragana, Script::Katakana, Script::Hangul};
        l.push_back(cjk);
        l.push_back(noto("SansSymbols", {}));
        l.push_back(noto("SansSymbols2", {}, false));
        // Being last, this face gets a character that earlier faces also have only when its script
        // is Emoji.
        FontFace emoji;
        emoji.file = "NotoColorEmoji.ttf";
        emoji.scripts = {Script::Emoji};
        emoji.colour = true;
        l.push_back(emoji);
        return l;
    }();
    return list;
}

} // namespace engine::render
