#include "shell/draw_data.h"

namespace kr {

Result<DrawData> OpenDrawData(const std::string& path, storage::FileOptions options) {
    storage::DrawFile file(path, std::move(options));
    Result<std::optional<DrawHistory>> loaded = file.Load();
    if (!loaded) {
        return loaded.GetStatus();
    }
    DrawData data;
    if (std::optional<DrawHistory>& history = loaded.Value()) {
        // Load has checked every record against the store's rules.
        data.store = DrawStore(std::move(*history));
    }
    data.file = std::move(file);
    return data;
}

} // namespace kr
