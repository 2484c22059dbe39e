#pragma once
// The Hong Kong module's windows, made by run-time class name: called at
// start-up so that the linker keeps their classes.
void RegisterHKModuleClasses();
