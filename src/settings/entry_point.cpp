// The library's entry point on Windows. The kernel has no initialisation or shutdown work: it only asks not to be
// told of thread creation and exit, and reports success on every notification. Other platforms need no entry point.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}
