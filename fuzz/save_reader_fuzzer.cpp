// Any bytes as the save file's text: a record read from it holds a score from 0 up, and writing
// that record and reading it back gives the same record, members this version does not know too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/PlayerData.h"
#include "core/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    using Record = PlayerData::SaveData;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Record> record = SaveSystem::ReadRecord<Record>(text, error);
    if (!record) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (record->playerPoint < 0) std::abort();
    const std::optional<Record> again =
        SaveSystem::ReadRecord<Record>(record->ToJson().dump(), error);
    if (!again || again->playerPoint != record->playerPoint || again->ToJson() != record->ToJson())
        std::abort();
    return 0;
}
