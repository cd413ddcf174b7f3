#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL_ttf.h>

namespace upshot {
namespace {
// ---- Characters ------------------------------------------------------------------------------

// The code point starting at text[i] and the index just past it; a broken byte stands alone.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
    if (length == 1 || i + length > text.size()) return static_cast<char32_t>(byte(i++));
    char32_t cp = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return static_cast<char32_t>(byte(i++));
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

// Chinese, Japanese and Korean characters and their full-width punctuation: a line may break
// on either side of each one.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsClosingPunctuation(char32_t c) {
    constexpr std::u32string_view closing = U"，。、：；！？）》〉」』】〕…—,.:;!?)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
    constexpr std::u32string_view opening = U"（《〈「『【〔([{";
    return opening.find(c) != std::u32string_view::npos;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    return (IsCjk(before) || IsCjk(after)) && !IsClosingPunctuation(after) &&
           !IsOpeningPunctuation(before);
}

// ---- Pieces: the smallest stretches a line is built from ---------------------------------------

enum class PieceKind { Word, Space, Newline };

struct Piece {
    int run;
    size_t begin, end;  // bytes in the run's text
    PieceKind kind;
    bool breakBefore;  // a line may end just before this word
    int width = 0;
};

PieceKind KindOf(char32_t c) {
    if (c == '\n') return PieceKind::Newline;
    if (c == ' ' || c == '\t' || c == '\r') return PieceKind::Space;
    return PieceKind::Word;
}

bool StartsNewPiece(const Piece& last, int run, PieceKind kind, char32_t previous, char32_t c) {
    if (kind == PieceKind::Newline || last.kind == PieceKind::Newline || kind != last.kind)
        return true;
    return last.run != run || (kind == PieceKind::Word && MayBreakBetween(previous, c));
}

std::vector<Piece> SplitIntoPieces(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    char32_t previous = 0;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string_view text = runs[r].text;
        for (size_t i = 0; i < text.size();) {
            const size_t begin = i;
            const char32_t c = DecodeUtf8(text, i);
            const PieceKind kind = KindOf(c);
            if (pieces.empty() || StartsNewPiece(pieces.back(), r, kind, previous, c)) {
                const bool afterWord = !pieces.empty() && pieces.back().kind == PieceKind::Word;
                const bool breakBefore =
                    kind == PieceKind::Word && (!afterWord || MayBreakBetween(previous, c));
                pieces.push_back({r, begin, i, kind, breakBefore});
            } else {
                pieces.back().end = i;
            }
            previous = c;
        }
    }
    return pieces;
}

int MeasureWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// ---- Lines -------------------------------------------------------------------------------------

class LineBreaker {
public:
    LineBreaker(const std::vector<TextRun>& runs, FontLibrary& fonts, float wrapWidth,
                float lineSpacing)
        : runs_(runs), fonts_(fonts), wrap_(wrapWidth), spacing_(lineSpacing) {}

    TextLayout Arrange(std::vector<Piece> pieces) {
        for (Piece& p : pieces) p.width = Measure(p);
        for (size_t i = 0; i < pieces.size();) {
            const Piece& p = pieces[i];
            lineRun_ = p.run;
            if (p.kind == PieceKind::Newline) {
                EndLine(false);
                ++i;
            } else if (p.kind == PieceKind::Space) {
                AddSpace(p);
                ++i;
            } else {
                size_t end = i + 1;
                while (end < pieces.size() && pieces[end].kind == PieceKind::Word &&
                       !pieces[end].breakBefore)
                    ++end;
                AddWord(std::vector<Piece>(pieces.begin() + i, pieces.begin() + end));
                i = end;
            }
        }
        if (!pieces.empty()) EndLine(false);
        return Finish();
    }

private:
    TTF_Font* FontOf(int run) { return fonts_.Get(runs_[run].size, runs_[run].bold); }
    std::string TextOf(const Piece& p) const {
        return runs_[p.run].text.substr(p.begin, p.end - p.begin);
    }
    int Measure(const Piece& p) {
        return p.kind == PieceKind::Newline ? 0 : MeasureWidth(FontOf(p.run), TextOf(p));
    }
    bool Wraps() const { return wrap_ > 0; }

    void AddSpace(const Piece& p) {
        if (hasWord_) {
            pending_.push_back(p);
            pendingWidth_ += p.width;
        } else if (!wrapped_) {
            line_.push_back(p);  // indentation at the start of a paragraph is kept
            width_ += p.width;
        }
    }

    void AddWord(const std::vector<Piece>& word) {
        int width = 0;
        for (const Piece& p : word) width += p.width;
        if (Wraps() && hasWord_ && width_ + pendingWidth_ + width > wrap_) EndLine(true);
        if (Wraps() && !hasWord_ && width > wrap_ && SplitIntoLetters(word)) return;
        for (Piece& p : pending_) line_.push_back(p);
        for (const Piece& p : word) line_.push_back(p);
        width_ += pendingWidth_ + width;
        pending_.clear();
        pendingWidth_ = 0;
        hasWord_ = true;
    }

    // A Chinese word wider than the line goes letter by letter; false if it is a single letter
    // already, or a word of Latin letters, which is never broken (it runs past the width instead).
    // Closing punctuation stays with the letter before it even here.
    bool SplitIntoLetters(const std::vector<Piece>& word) {
        if (!HasCjk(word)) return false;
        std::vector<std::vector<Piece>> letters;
        size_t count = 0;
        for (const Piece& p : word) {
            const std::string_view text = runs_[p.run].text;
            for (size_t i = p.begin; i < p.end; ++count) {
                const size_t begin = i;
                const char32_t c = DecodeUtf8(text, i);
                Piece letter{p.run, begin, i, PieceKind::Word, true};
                letter.width = Measure(letter);
                if (letters.empty() || !IsClosingPunctuation(c)) letters.emplace_back();
                letters.back().push_back(letter);
            }
        }
        if (count <= 1) return false;
        for (const std::vector<Piece>& letter : letters) AddWord(letter);
        return true;
    }

    bool HasCjk(const std::vector<Piece>& word) const {
        for (const Piece& p : word) {
            const std::string_view text = runs_[p.run].text;
            for (size_t i = p.begin; i < p.end;)
                if (IsCjk(DecodeUtf8(text, i))) return true;
        }
        return false;
    }

    void EndLine(bool wrapped) {
        TextLine line = BuildSegments();
        line.wrapped = wrapped_;
        SetMetrics(line);
        layout_.lines.push_back(std::move(line));
        line_.clear();
        pending_.clear();
        width_ = pendingWidth_ = 0;
        hasWord_ = false;
        wrapped_ = wrapped;
    }

    // Neighbouring pieces of one run join into one segment, measured whole (so kerning counts).
    TextLine BuildSegments() {
        TextLine line;
        for (size_t i = 0; i < line_.size();) {
            size_t end = i + 1;
            while (end < line_.size() && line_[end].run == line_[i].run &&
                   line_[end].begin == line_[end - 1].end)
                ++end;
            TextSegment segment;
            segment.run = line_[i].run;
            segment.text =
                runs_[segment.run].text.substr(line_[i].begin, line_[end - 1].end - line_[i].begin);
            segment.x = line.width;
            segment.width = MeasureWidth(FontOf(segment.run), segment.text);
            line.width += segment.width;
            line.segments.push_back(std::move(segment));
            i = end;
        }
        return line;
    }

    void SetMetrics(TextLine& line) {
        int descent = 0, skip = 0;
        const auto take = [&](TTF_Font* font) {
            if (!font) return;
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
        };
        for (const TextSegment& s : line.segments) take(FontOf(s.run));
        if (line.segments.empty()) take(FontOf(lineRun_));
        line.height = std::max(skip, line.ascent + descent);
    }

    TextLayout Finish() {
        int top = 0;
        for (size_t i = 0; i < layout_.lines.size(); ++i) {
            TextLine& line = layout_.lines[i];
            line.top = top;
            layout_.width = std::max(layout_.width, line.width);
            layout_.height = top + line.height;
            top += static_cast<int>(std::lround(line.height * spacing_));
        }
        return std::move(layout_);
    }

    const std::vector<TextRun>& runs_;
    FontLibrary& fonts_;
    float wrap_, spacing_;
    TextLayout layout_;
    std::vector<Piece> line_, pending_;  // pieces on the current line; spaces waiting for a word
    int width_ = 0, pendingWidth_ = 0;   // pixels
    bool hasWord_ = false;               // the current line has a word on it
    bool wrapped_ = false;               // the current line began by wrapping
    int lineRun_ = 0;                    // the run in effect, for the height of an empty line
};
}  // namespace

namespace {
constexpr float kShortLastLine =
    0.3f;  // of the wrap width: a paragraph ending this short is rebalanced

// The widest stretch of pieces a line may not break inside, pixels.
int WidestWord(const std::vector<Piece>& pieces, const std::vector<TextRun>& runs,
               FontLibrary& fonts) {
    int widest = 0, word = 0;
    for (const Piece& p : pieces) {
        if (p.kind != PieceKind::Word || p.breakBefore) word = 0;
        if (p.kind != PieceKind::Word) continue;
        word += MeasureWidth(fonts.Get(runs[p.run].size, runs[p.run].bold),
                             runs[p.run].text.substr(p.begin, p.end - p.begin));
        widest = std::max(widest, word);
    }
    return widest;
}

// Whether a paragraph that wrapped ends in a stub: a last line much shorter than the width.
bool EndsInAStub(const TextLayout& layout, float wrapWidth) {
    const auto& lines = layout.lines;
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool lastOfParagraph = i + 1 == lines.size() || !lines[i + 1].wrapped;
        if (lines[i].wrapped && lastOfParagraph && lines[i].width < kShortLastLine * wrapWidth)
            return true;
    }
    return false;
}

}  // namespace

TextLayout TextLayout::Arrange(const std::vector<TextRun>& runs, FontLibrary& fonts,
                               float wrapWidth, float lineSpacing) {
    if (runs.empty()) return {};
    const std::vector<Piece> pieces = SplitIntoPieces(runs);
    TextLayout greedy = LineBreaker(runs, fonts, wrapWidth, lineSpacing).Arrange(pieces);
    if (wrapWidth <= 0 || greedy.lines.size() < 2 || !EndsInAStub(greedy, wrapWidth)) return greedy;
    // A caption that ends in a stub ("……松手发" / "射") reads better balanced: the narrowest
    // width that keeps the same number of lines evens them out.
    // Never narrower than the widest word: a balanced caption breaks only where the greedy one may.
    float low = std::max(wrapWidth * 0.5f, static_cast<float>(WidestWord(pieces, runs, fonts))),
          high = wrapWidth;
    TextLayout best = std::move(greedy);
    for (int step = 0; step < 8; ++step) {
        const float middle = 0.5f * (low + high);
        TextLayout tried = LineBreaker(runs, fonts, middle, lineSpacing).Arrange(pieces);
        if (tried.lines.size() == best.lines.size()) {
            best = std::move(tried);
            high = middle;
        } else {
            low = middle;
        }
    }
    return best;
}

}  // namespace upshot
