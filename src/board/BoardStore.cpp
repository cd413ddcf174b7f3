/*
 * Converts board kinds to the names used in addresses and JSON and back, and chooses the kind of
 * store from the form of its location.
 */
#include "board/BoardStore.h"

#include "board/PostgresBoardStore.h"
#include "board/SqliteBoardStore.h"

namespace upshot {

const char* BoardName(BoardKind kind) {
    switch (kind) {
        case BoardKind::Daily: return "daily";
        case BoardKind::Bot: return "bot";
        default: return "endless";
    }
}

std::optional<BoardKind> BoardFromName(const std::string& name) {
    // Compares against BoardName, so both directions share one spelling; a new kind must join this
    // list too.
    for (BoardKind k : {BoardKind::Endless, BoardKind::Daily, BoardKind::Bot})
        if (name == BoardName(k)) return k;
    return std::nullopt;
}

bool IsPostgresConnection(const std::string& where) {
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<BoardStore> OpenBoardStore(const std::string& where, std::string& error) {
    if (IsPostgresConnection(where)) return OpenPostgresBoardStore(where, error);
    return OpenSqliteBoardStore(where, error);
}

}  // namespace upshot
