// The app suite's child-process driver, built into this suite too.
#include "../app/GameProcess.cpp"
