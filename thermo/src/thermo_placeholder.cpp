// Keeps the library non-empty while its sources are being added.
namespace thermo {
int library_version() { return 1; }
}  // namespace thermo
