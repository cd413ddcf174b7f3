/*
 * Reads one line straight from the stream's buffer, storing at most maxBytes of it.
 */
#include "platform/base/LineReader.h"

namespace upshot {

LineRead ReadBoundedLine(std::istream& in, std::string& line, size_t maxBytes) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!in.good() || !buffer) return LineRead::End;
    bool readAny = false, tooLong = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a newline is still returned; the end-of-file bit makes the next
            // call return End.
            in.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            if (!readAny) return LineRead::End;
            break;
        }
        readAny = true;
        if (c == '\n') break;
        // Bytes past the limit are consumed but dropped, so the next call starts on a fresh line:
        // with a limit of 4, "abcdef" leaves "abcd" and TooLong.
        if (line.size() < maxBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace upshot
