/*
 * Turns a draw file into the store the program runs on: recovery comes first, then loading, and
 * the first step that fails ends the work with its status in place of the data.
 */
#include "shell/draw_data.h"

namespace kr {

Result<DrawStore> LoadDrawStore(const storage::DrawFile& file) {
    Result<std::optional<DrawHistory>> loaded = file.Load();
    if (!loaded) {
        return loaded.GetStatus();
    }
    if (std::optional<DrawHistory>& history = loaded.Value()) {
        // Load has checked every record against the store's rules.
        return DrawStore(std::move(*history));
    }
    return DrawStore();
}

Result<DrawData> OpenDrawData(const std::string& path, storage::FileOptions options) {
    storage::DrawFile file(path, std::move(options));
    Result<std::string> recovered = file.Recover();
    if (!recovered) {
        return recovered.GetStatus();
    }
    Result<DrawStore> store = LoadDrawStore(file);
    if (!store) {
        return store.GetStatus();
    }
    DrawData data(std::move(store).Value());
    // Moved into the result last, because LoadDrawStore above still reads through it.
    data.file = std::move(file);
    data.notice = std::move(recovered).Value();
    return data;
}

} // namespace kr
