#include "game/services.h"

#include <utility>

namespace game {

namespace {

std::unique_ptr<PlatformManager> make_platform(const Services::Options& options) {
    if (options.make_platform) {
        if (auto platform = options.make_platform()) return platform;
    }
    return std::make_unique<PlatformManager>();
}

}  // namespace

FileHelper::Options Services::file_options(const Options& options, const PlatformManager& platform) {
    FileHelper::Options files = options.data_dir.empty() ? FileHelper::default_options() : FileHelper::Options{};
    if (!options.data_dir.empty()) files.base = options.data_dir;
    files.debug_build = options.debug_build;
    files.password = options.save_password;
    // Asked at every call: the account decides the folder only once the store has connected.
    files.account_id = [&platform] { return platform.file_account_id(); };
    files.clock = options.clock;
    return files;
}

Services::Services(engine::SceneTree& tree, Options options)
    : _random(options.seed ? engine::Random(*options.seed) : engine::Random::from_entropy()),
      _platform_manager(make_platform(options)),
      _file_helper(file_options(options, *_platform_manager)),
      _user_data(_file_helper),
      _game_manager(std::move(options.features), std::move(options.content_dir), std::move(options.content_classes),
                    std::move(options.print)),
      _deck_manager(_game_manager, _file_helper, _user_data),
      _scene_transition(tree, std::move(options.scenes)),
      _action_environment(_game_manager, &_deck_manager, _stats_per_round),
      _with_display(std::move(options.with_display)) {
    GameManager::RunServices run;
    run.files = &_file_helper;
    run.decks = &_deck_manager;
    run.platform = _platform_manager.get();
    _game_manager.set_run_services(run);
}

void Services::start() {
    _game_manager.start([this] {
        // Start-up does not wait for the platform layer to connect.
        _platform_manager->init();
        if (_with_display) _with_display();
    });
    _tasks.start(_deck_manager.start());
}

}  // namespace game
