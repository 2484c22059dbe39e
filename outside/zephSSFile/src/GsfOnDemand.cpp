// libgsf opened at its first call, not with the program: only storage files
// use it, and a start that opens none maps neither it nor the XML, Unicode
// and compression libraries it brings. Without libgsf no file opens (the
// file calls answer null with the error set) and nothing else is reached.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "zwin/OnDemandLibrary.h"

namespace {

// Each libgsf function used by the storage code has to be listed here and have a forwarder below.
// The three get_type functions are in the list because macros such as GSF_INFILE and GSF_IS_INFILE
// call them.
#define ZEPH_GSF_FUNCTIONS(X)                                                                                       \
  X(gsf_init) X(gsf_input_stdio_new) X(gsf_output_stdio_new) X(gsf_infile_msole_new) X(gsf_outfile_msole_new)        \
  X(gsf_infile_get_type) X(gsf_outfile_get_type) X(gsf_output_get_type) X(gsf_infile_num_children)                  \
  X(gsf_infile_child_by_index) X(gsf_infile_child_by_name) X(gsf_input_name) X(gsf_input_read) X(gsf_input_size) \
  X(gsf_outfile_new_child) X(gsf_output_close) X(gsf_output_write)

// Gsf() gives the table of the library's functions, or null when it cannot be loaded; each
// forwarder tests for that.
ZEPH_ONDEMAND_TABLE(GsfApi, Gsf, "libgsf-1.so.114", ZEPH_GSF_FUNCTIONS)

void SetMissing(GError** err) {
  // GLib ignores a null err here. An error that is set belongs to the caller, who frees it.
  g_set_error_literal(err, g_quark_from_static_string("zephSSFile"), 1, "libgsf cannot be loaded");
}

}  // namespace

extern "C" {

// These forwarders carry libgsf's own names, so callers use its headers unchanged. Inside,
// g->gsf_init is the pointer from the table, not a call back into this function.
void gsf_init(void) {
  if (const GsfApi* g = Gsf()) g->gsf_init();
}

GsfInput* gsf_input_stdio_new(char const* filename, GError** err) {
  const GsfApi* g = Gsf();
  if (!g) SetMissing(err);
  return g ? g->gsf_input_stdio_new(filename, err) : nullptr;
}

// Null ends in CStorageFile::Create answering -2, with the error's text in the log.
GsfOutput* gsf_output_stdio_new(char const* filename, GError** err) {
  const GsfApi* g = Gsf();
  if (!g) SetMissing(err);
  return g ? g->gsf_output_stdio_new(filename, err) : nullptr;
}

GsfInfile* gsf_infile_msole_new(GsfInput* source, GError** err) {
  const GsfApi* g = Gsf();
  if (!g) SetMissing(err);
  return g ? g->gsf_infile_msole_new(source, err) : nullptr;
}

// libgsf gives this call no error argument, so a missing library shows only as null.
GsfOutfile* gsf_outfile_msole_new(GsfOutput* sink) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_outfile_msole_new(sink) : nullptr;
}

// G_TYPE_INVALID matches no object's type, so a type check made with it answers no.
GType gsf_infile_get_type(void) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_infile_get_type() : G_TYPE_INVALID;
}

GType gsf_outfile_get_type(void) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_outfile_get_type() : G_TYPE_INVALID;
}

GType gsf_output_get_type(void) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_output_get_type() : G_TYPE_INVALID;
}

// -1 is also libgsf's answer for something that is no directory; callers test for a negative
// count.
int gsf_infile_num_children(GsfInfile* infile) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_infile_num_children(infile) : -1;
}

GsfInput* gsf_infile_child_by_index(GsfInfile* infile, int i) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_infile_child_by_index(infile, i) : nullptr;
}

GsfInput* gsf_infile_child_by_name(GsfInfile* infile, char const* name) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_infile_child_by_name(infile, name) : nullptr;
}

char const* gsf_input_name(GsfInput* input) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_input_name(input) : nullptr;
}

guint8 const* gsf_input_read(GsfInput* input, size_t num_bytes, guint8* optional_buffer) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_input_read(input, num_bytes, optional_buffer) : nullptr;
}

// A negative size cannot be mistaken for an empty stream, whose size is 0.
gsf_off_t gsf_input_size(GsfInput* input) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_input_size(input) : -1;
}

GsfOutput* gsf_outfile_new_child(GsfOutfile* outfile, char const* name, gboolean is_dir) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_outfile_new_child(outfile, name, is_dir) : nullptr;
}

// FALSE counts as a failed write, here and in gsf_output_write: CStorageFile::Save turns either
// into a logged failure.
gboolean gsf_output_close(GsfOutput* output) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_output_close(output) : FALSE;
}

gboolean gsf_output_write(GsfOutput* output, size_t num_bytes, guint8 const* data) {
  const GsfApi* g = Gsf();
  return g ? g->gsf_output_write(output, num_bytes, data) : FALSE;
}

}  // extern "C"
