#pragma once
// The SQL both stores speak alike: the indexes of the tables and how a board is ranked. Each
// store keeps its own tables (the column types differ). Parameters are written $1, $2, ...:
// PostgreSQL's own form, and one SQLite binds by position too (a name it meets first takes the
// next number), so the same text serves both.

namespace upshot::board_queries {

/// The indexes of the runs table, after the store has made its tables.
constexpr const char* kIndexes = R"(
CREATE INDEX IF NOT EXISTS runs_waiting ON runs(state, id) WHERE state IN ('queued', 'verifying');
CREATE INDEX IF NOT EXISTS runs_ranked ON runs(board, day, player, score) WHERE state = 'ranked';
CREATE INDEX IF NOT EXISTS runs_by_player ON runs(player, state);
)";

/// Each player's best run on board $1 on day $2, and its place: the higher score first, equal
/// scores sharing a place; a player's earlier run of the same score is the one that counts.
/// Rows: place, player, name, score, run id. A caller adds its own ORDER BY, LIMIT or WHERE,
/// with parameters from $3 on.
constexpr const char* kPlaces = R"(
WITH best AS (
  SELECT player, score, id, verified,
         ROW_NUMBER() OVER (PARTITION BY player ORDER BY score DESC, verified, id) AS n
  FROM runs WHERE state = 'ranked' AND board = $1 AND day = $2),
places AS (
  SELECT player, score, id, verified, RANK() OVER (ORDER BY score DESC) AS place FROM best WHERE n = 1)
SELECT places.place, places.player, players.name, places.score, places.id
FROM places JOIN players ON players.id = places.player
)";

}  // namespace upshot::board_queries
