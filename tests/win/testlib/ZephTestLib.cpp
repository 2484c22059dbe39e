// A tiny library the module tests load by its Windows name.
extern "C" {
__attribute__((visibility("default"))) int ZephTestAdd(int a, int b) { return a + b; }
__attribute__((visibility("default"))) int ZephTestMarker = 4711;
}
