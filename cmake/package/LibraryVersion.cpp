// The shared library's one source of its own: everything else comes whole from the engine's
// folder libraries.
namespace orbix {
extern const char kLibraryVersion[] = "1";
} // namespace orbix
