#pragma once
// Lines from outside the program (automation requests, recordings) read with a cap on their
// length: a longer line is passed over to its end without being kept, so a line of a gigabyte
// costs no more memory than one at the cap.
#include <cstddef>
#include <istream>
#include <string>

namespace upshot {

enum class LineRead {
    Line,     ///< `line` holds the next line (without its newline)
    TooLong,  ///< the next line passed the cap; it has been skipped, and `line` holds its start
    End,      ///< nothing more to read
};

/// The next line of `in` into `line`; a last line without a newline counts as a line.
LineRead ReadBoundedLine(std::istream& in, std::string& line, size_t maxBytes);

}  // namespace upshot
