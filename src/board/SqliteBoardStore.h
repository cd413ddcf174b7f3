#pragma once
// The board's store in one SQLite file. Several processes share it (the server and its
// verifiers): write-ahead logging, a busy wait, and claims taken inside immediate transactions.
#include <memory>
#include <string>

#include "board/BoardStore.h"

namespace upshot {

std::unique_ptr<BoardStore> OpenSqliteBoardStore(const std::string& file, std::string& error);

}  // namespace upshot
