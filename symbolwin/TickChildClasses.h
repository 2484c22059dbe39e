#pragma once
// Registers the single-symbol pane's child classes by kind (start-up): the
// built windows, and the placeholder for every other kind; the windows made
// by class name only are registered under their names.
void RegisterTickChildClasses();
