// Linked into every suite (tally_add_test): before anything else in the process runs, HOME and the XDG
// folders point into a new folder of the suite's own, removed when the suite ends. Whatever a suite
// writes or removes below them (the journal, the preferences, the keyring's files) cannot be a person's,
// however the suite is started. The programs a suite starts inherit the same folders. The D-Bus session
// (the keyring) and the CUPS scheduler are reached through their own variables, which stay as they are.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome final
{
public:
    PrivateHome()
    {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        std::string pattern = (error ? std::filesystem::path("/tmp") : temporary) / "tally-suite-XXXXXX";
        if (!mkdtemp(pattern.data()))
            _fail("cannot make a private home", pattern, std::strerror(errno));
        root = pattern;
        _point("HOME", "home");
        _point("XDG_CONFIG_HOME", "home/.config");
        _point("XDG_DATA_HOME", "home/.local/share");
        _point("XDG_STATE_HOME", "home/.local/state");
        _point("XDG_CACHE_HOME", "home/.cache");
        // Qt refuses a runtime folder that others may enter.
        _point("XDG_RUNTIME_DIR", "run", std::filesystem::perms::owner_all);
    }

    ~PrivateHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    void _point(const char* variable, const char* below,
                std::filesystem::perms permissions = std::filesystem::perms::unknown) const
    {
        const std::filesystem::path folder = root / below;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!error && permissions != std::filesystem::perms::unknown)
            std::filesystem::permissions(folder, permissions, error);
        if (error)
            _fail("cannot make the private folder", folder.string(), error.message().c_str());
        if (setenv(variable, folder.c_str(), 1) != 0)
            _fail("cannot set", variable, std::strerror(errno));
    }

    // A suite that cannot have folders of its own must not run on someone else's.
    [[noreturn]] static void _fail(const char* what, const std::string& where, const char* why)
    {
        std::fprintf(stderr, "%s %s: %s\n", what, where.c_str(), why);
        std::_Exit(EXIT_FAILURE);
    }

    std::filesystem::path root;
};

// Made before every other static object of the suite, and so removed after them.
PrivateHome home __attribute__((init_priority(101)));

} // namespace
