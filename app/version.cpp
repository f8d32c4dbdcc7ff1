// Placeholder so the program library is never empty; replaced by the shell.
namespace kestrin { int versionMajor() { return 1; } }
