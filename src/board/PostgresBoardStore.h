#pragma once
// The board's store on a PostgreSQL server, for verifiers on several machines: each process holds
// its own connection, and a verifier takes the oldest waiting run with FOR UPDATE SKIP LOCKED, so
// verifiers claiming at the same moment each get a different run and none waits for another.
#include <memory>
#include <string>

#include "board/BoardStore.h"

namespace upshot {

/// `connection` is a libpq connection string ("postgresql://user@host/db"); a password is best
/// left to libpq's PGPASSWORD or password file. Errors never repeat the connection string.
std::unique_ptr<BoardStore> OpenPostgresBoardStore(const std::string& connection,
                                                   std::string& error);

}  // namespace upshot
