/*
 * Keeps one macro list of engine functions and derives from it a table of typed function pointers.
 * LoadWebKit fills the table and must have succeeded before the first engine call; from then on an
 * ordinary call is rewritten by the defines at the end into a call through WebKit(), so a caller's
 * source reads as if it were linked to the library. The engine's real declarations have to come
 * first: the table takes its types from them, and the defines would otherwise rewrite the
 * declarations themselves. The list and the defines are kept by hand and have to name the same
 * functions.
 */
#pragma once
// The browser engine's functions, opened on the first web view and not at
// the program's start: WebKitGTK brings over a hundred libraries of its own,
// and relocating them was the larger part of a start on GTK. Included after
// <webkit2/webkit2.h> by the web view alone: each engine function named there
// goes through the table.
#include <string>

#define ZEPH_WEBKIT_FUNCTIONS(X)                                           \
  X(jsc_context_get_type)                                                  \
  X(jsc_value_get_context)                                                 \
  X(jsc_value_is_array)                                                    \
  X(jsc_value_is_object)                                                   \
  X(jsc_value_is_string)                                                   \
  X(jsc_value_new_string)                                                  \
  X(jsc_value_object_get_property)                                         \
  X(jsc_value_object_get_property_at_index)                                \
  X(jsc_value_to_int32)                                                    \
  X(jsc_value_to_string)                                                   \
  X(soup_message_headers_append)                                           \
  X(webkit_context_menu_append) \
  X(webkit_context_menu_get_items) \
  X(webkit_context_menu_item_get_stock_action) \
  X(webkit_context_menu_item_is_separator) \
  X(webkit_context_menu_item_new_from_stock_action_with_label) \
  X(webkit_context_menu_item_new_separator) \
  X(webkit_context_menu_remove_all) \
  X(webkit_hit_test_result_context_is_link) \
  X(webkit_hit_test_result_get_link_label) \
  X(webkit_hit_test_result_get_link_uri) \
  X(webkit_navigation_action_get_navigation_type) \
  X(webkit_navigation_action_get_request) \
  X(webkit_navigation_action_is_user_gesture) \
  X(webkit_navigation_policy_decision_get_navigation_action) \
  X(webkit_navigation_policy_decision_get_type) \
  X(webkit_policy_decision_ignore) \
  X(webkit_uri_request_get_uri) \
  X(webkit_print_operation_new)                                            \
  X(webkit_print_operation_run_dialog)                                     \
  X(webkit_script_message_reply_ref)                                       \
  X(webkit_script_message_reply_return_error_message)                      \
  X(webkit_script_message_reply_return_value)                              \
  X(webkit_script_message_reply_unref)                                     \
  X(webkit_uri_request_get_http_headers)                                   \
  X(webkit_uri_request_new)                                                \
  X(webkit_user_content_manager_add_script)                                \
  X(webkit_user_content_manager_add_style_sheet)                           \
  X(webkit_user_content_manager_register_script_message_handler_with_reply) \
  X(webkit_user_content_manager_remove_all_scripts)                        \
  X(webkit_user_content_manager_remove_style_sheet)                        \
  X(webkit_user_content_manager_unregister_script_message_handler)         \
  X(webkit_user_script_new)                                                \
  X(webkit_user_script_unref)                                              \
  X(webkit_user_style_sheet_new)                                           \
  X(webkit_user_style_sheet_unref)                                         \
  X(webkit_web_view_evaluate_javascript)                                   \
  X(webkit_web_view_execute_editing_command) \
  X(webkit_web_view_reload) \
  X(webkit_web_view_evaluate_javascript_finish)                            \
  X(webkit_web_view_get_snapshot) \
  X(webkit_web_view_get_snapshot_finish) \
  X(webkit_web_view_get_title)                                             \
  X(webkit_web_view_get_type)                                              \
  X(webkit_web_view_get_uri)                                               \
  X(webkit_web_view_get_user_content_manager)                              \
  X(webkit_web_view_is_loading)                                            \
  X(webkit_web_view_load_html)                                             \
  X(webkit_web_view_load_alternate_html) \
  X(webkit_network_error_quark) \
  X(webkit_policy_error_quark) \
  X(webkit_plugin_error_quark) \
  X(webkit_web_view_load_bytes) \
  X(webkit_web_view_load_request)                                          \
  X(webkit_web_view_new)                                                   \
  X(webkit_web_view_stop_loading)                                          \
  X(webkit_network_proxy_settings_add_proxy_for_scheme) \
  X(webkit_network_proxy_settings_free) \
  X(webkit_network_proxy_settings_new) \
  X(webkit_web_view_get_website_data_manager) \
  X(webkit_website_data_manager_set_network_proxy_settings) \
  X(webkit_web_context_allow_tls_certificate_for_host) \
  X(webkit_web_view_get_context) \
  X(webkit_web_context_set_preferred_languages) \
  X(webkit_web_view_load_uri)

namespace zdisplay::detail {

// One pointer for each row of the list, null until a load succeeds. A call through it before that
// is a call through a null pointer.
struct WebKitApi {
// The leading :: makes decltype look at the engine's global declaration and not at the member of
// the same name being declared. Each pointer thus has the exact signature, and a call with wrong
// arguments still fails to compile.
#define ZEPH_WEBKIT_MEMBER(name) decltype(&::name) name = nullptr;
  // Has to stand above the defines at the end, which would rewrite these names too.
  ZEPH_WEBKIT_FUNCTIONS(ZEPH_WEBKIT_MEMBER)
#undef ZEPH_WEBKIT_MEMBER
};

// The engine, opened once (never closed: its types stay registered); null,
// with the reason in `error`, when its libraries or a function are missing.
const WebKitApi* LoadWebKit(std::string* error);
// The engine once LoadWebKit answered it (only web views call through it).
const WebKitApi& WebKit();

}  // namespace zdisplay::detail

#ifndef ZEPH_WEBKIT_API_SOURCE
// The preprocessor does not expand a name again inside its own expansion, so the member after the
// dot stays as written. WebKitApi.cpp sets ZEPH_WEBKIT_API_SOURCE to leave these defines out,
// because there each name must stay a plain member name for the lookup. Since no parameters are
// declared, a name passed as a callback works as well and gives the loaded pointer.
#define webkit_context_menu_append ::zdisplay::detail::WebKit().webkit_context_menu_append
#define webkit_context_menu_get_items ::zdisplay::detail::WebKit().webkit_context_menu_get_items
#define webkit_context_menu_item_get_stock_action ::zdisplay::detail::WebKit().webkit_context_menu_item_get_stock_action
#define webkit_context_menu_item_is_separator ::zdisplay::detail::WebKit().webkit_context_menu_item_is_separator
#define webkit_context_menu_item_new_from_stock_action_with_label ::zdisplay::detail::WebKit().webkit_context_menu_item_new_from_stock_action_with_label
#define webkit_context_menu_item_new_separator ::zdisplay::detail::WebKit().webkit_context_menu_item_new_separator
#define webkit_context_menu_remove_all ::zdisplay::detail::WebKit().webkit_context_menu_remove_all
#define webkit_hit_test_result_context_is_link ::zdisplay::detail::WebKit().webkit_hit_test_result_context_is_link
// Null when the hit is not on a link, so check before making a std::string of it; the same holds
// for the address below.
#define webkit_hit_test_result_get_link_label ::zdisplay::detail::WebKit().webkit_hit_test_result_get_link_label
#define webkit_hit_test_result_get_link_uri ::zdisplay::detail::WebKit().webkit_hit_test_result_get_link_uri
#define webkit_navigation_action_get_navigation_type ::zdisplay::detail::WebKit().webkit_navigation_action_get_navigation_type
#define webkit_navigation_action_get_request ::zdisplay::detail::WebKit().webkit_navigation_action_get_request
#define webkit_navigation_action_is_user_gesture ::zdisplay::detail::WebKit().webkit_navigation_action_is_user_gesture
// Valid for navigation and new-window decisions only; a response decision is another type.
#define webkit_navigation_policy_decision_get_navigation_action ::zdisplay::detail::WebKit().webkit_navigation_policy_decision_get_navigation_action
#define webkit_navigation_policy_decision_get_type ::zdisplay::detail::WebKit().webkit_navigation_policy_decision_get_type
// A decide-policy handler that answers the decision itself returns TRUE, or the default handling
// follows.
#define webkit_policy_decision_ignore ::zdisplay::detail::WebKit().webkit_policy_decision_ignore
#define webkit_uri_request_get_uri ::zdisplay::detail::WebKit().webkit_uri_request_get_uri
// The caller owns the new operation and releases it with g_object_unref.
#define webkit_print_operation_new ::zdisplay::detail::WebKit().webkit_print_operation_new
#define webkit_print_operation_run_dialog ::zdisplay::detail::WebKit().webkit_print_operation_run_dialog
// A reply that is answered after its signal handler returns needs a reference of its own, given
// back with the unref below.
#define webkit_script_message_reply_ref ::zdisplay::detail::WebKit().webkit_script_message_reply_ref
// The page waits on a promise: this rejects it, and returning a value resolves it.
#define webkit_script_message_reply_return_error_message \
  ::zdisplay::detail::WebKit().webkit_script_message_reply_return_error_message
#define webkit_script_message_reply_return_value ::zdisplay::detail::WebKit().webkit_script_message_reply_return_value
#define webkit_script_message_reply_unref ::zdisplay::detail::WebKit().webkit_script_message_reply_unref
// Null for a request that is not HTTP. The headers belong to the request, and
// soup_message_headers_append adds to them in place.
#define webkit_uri_request_get_http_headers ::zdisplay::detail::WebKit().webkit_uri_request_get_http_headers
#define webkit_uri_request_new ::zdisplay::detail::WebKit().webkit_uri_request_new
#define webkit_web_view_load_bytes ::zdisplay::detail::WebKit().webkit_web_view_load_bytes
// The manager takes its own reference, so the creator still has to unref the script after adding
// it; style sheets work the same way.
#define webkit_user_content_manager_add_script ::zdisplay::detail::WebKit().webkit_user_content_manager_add_script
#define webkit_user_content_manager_add_style_sheet \
  ::zdisplay::detail::WebKit().webkit_user_content_manager_add_style_sheet
// Answers false when the name is already registered, so unregister it before registering it again.
#define webkit_user_content_manager_register_script_message_handler_with_reply \
  ::zdisplay::detail::WebKit().webkit_user_content_manager_register_script_message_handler_with_reply
// Removes the scripts only; message handlers stay registered until they are unregistered by name.
#define webkit_user_content_manager_remove_all_scripts \
  ::zdisplay::detail::WebKit().webkit_user_content_manager_remove_all_scripts
#define webkit_user_content_manager_remove_style_sheet \
  ::zdisplay::detail::WebKit().webkit_user_content_manager_remove_style_sheet
#define webkit_user_content_manager_unregister_script_message_handler \
  ::zdisplay::detail::WebKit().webkit_user_content_manager_unregister_script_message_handler
#define webkit_user_script_new ::zdisplay::detail::WebKit().webkit_user_script_new
#define webkit_user_script_unref ::zdisplay::detail::WebKit().webkit_user_script_unref
#define webkit_user_style_sheet_new ::zdisplay::detail::WebKit().webkit_user_style_sheet_new
#define webkit_user_style_sheet_unref ::zdisplay::detail::WebKit().webkit_user_style_sheet_unref
// Returns before the script has run. The result is collected in the callback with the finish
// function, which is a token of its own and needs its own define.
#define webkit_web_view_evaluate_javascript ::zdisplay::detail::WebKit().webkit_web_view_evaluate_javascript
#define webkit_web_view_execute_editing_command ::zdisplay::detail::WebKit().webkit_web_view_execute_editing_command
#define webkit_web_view_reload ::zdisplay::detail::WebKit().webkit_web_view_reload
// Asynchronous too: the finish function hands over a cairo surface, which the caller destroys, or
// null with the error set.
#define webkit_web_view_get_snapshot ::zdisplay::detail::WebKit().webkit_web_view_get_snapshot
#define webkit_web_view_get_snapshot_finish ::zdisplay::detail::WebKit().webkit_web_view_get_snapshot_finish
#define webkit_web_view_evaluate_javascript_finish \
  ::zdisplay::detail::WebKit().webkit_web_view_evaluate_javascript_finish
#define webkit_web_view_get_title ::zdisplay::detail::WebKit().webkit_web_view_get_title
// WEBKIT_TYPE_WEB_VIEW expands to this call, so the row is needed even where no source spells the
// name.
#define webkit_web_view_get_type ::zdisplay::detail::WebKit().webkit_web_view_get_type
#define webkit_web_view_get_uri ::zdisplay::detail::WebKit().webkit_web_view_get_uri
#define webkit_web_view_get_user_content_manager ::zdisplay::detail::WebKit().webkit_web_view_get_user_content_manager
#define webkit_web_view_is_loading ::zdisplay::detail::WebKit().webkit_web_view_is_loading
#define webkit_web_view_load_html ::zdisplay::detail::WebKit().webkit_web_view_load_html
// Shows a text in place of an address that failed, and the view goes on reporting that address.
#define webkit_web_view_load_alternate_html ::zdisplay::detail::WebKit().webkit_web_view_load_alternate_html
// WEBKIT_NETWORK_ERROR is a macro that calls this, so comparing an error's domain goes through the
// table; the policy and plugin domains do the same.
#define webkit_network_error_quark ::zdisplay::detail::WebKit().webkit_network_error_quark
#define webkit_policy_error_quark ::zdisplay::detail::WebKit().webkit_policy_error_quark
#define webkit_plugin_error_quark ::zdisplay::detail::WebKit().webkit_plugin_error_quark
#define webkit_web_view_load_request ::zdisplay::detail::WebKit().webkit_web_view_load_request
// Returns a floating reference, as GTK widgets do; the container it is added to takes it over.
#define webkit_web_view_new ::zdisplay::detail::WebKit().webkit_web_view_new
#define webkit_web_view_stop_loading ::zdisplay::detail::WebKit().webkit_web_view_stop_loading
#define jsc_context_get_type ::zdisplay::detail::WebKit().jsc_context_get_type
#define jsc_value_get_context ::zdisplay::detail::WebKit().jsc_value_get_context
// An array is also an object to the script engine, so where both are possible ask this before
// jsc_value_is_object.
#define jsc_value_is_array ::zdisplay::detail::WebKit().jsc_value_is_array
#define jsc_value_is_object ::zdisplay::detail::WebKit().jsc_value_is_object
#define jsc_value_is_string ::zdisplay::detail::WebKit().jsc_value_is_string
#define jsc_value_new_string ::zdisplay::detail::WebKit().jsc_value_new_string
// Each value read is a new reference for the caller to release, including the elements read by
// index.
#define jsc_value_object_get_property ::zdisplay::detail::WebKit().jsc_value_object_get_property
#define jsc_value_object_get_property_at_index ::zdisplay::detail::WebKit().jsc_value_object_get_property_at_index
#define jsc_value_to_int32 ::zdisplay::detail::WebKit().jsc_value_to_int32
// The caller frees the returned string with g_free.
#define jsc_value_to_string ::zdisplay::detail::WebKit().jsc_value_to_string
#define soup_message_headers_append ::zdisplay::detail::WebKit().soup_message_headers_append
// The order is new, add a proxy for each scheme, set on the data manager, then free.
#define webkit_network_proxy_settings_add_proxy_for_scheme ::zdisplay::detail::WebKit().webkit_network_proxy_settings_add_proxy_for_scheme
#define webkit_network_proxy_settings_free ::zdisplay::detail::WebKit().webkit_network_proxy_settings_free
#define webkit_network_proxy_settings_new ::zdisplay::detail::WebKit().webkit_network_proxy_settings_new
#define webkit_web_view_get_website_data_manager ::zdisplay::detail::WebKit().webkit_web_view_get_website_data_manager
#define webkit_website_data_manager_set_network_proxy_settings ::zdisplay::detail::WebKit().webkit_website_data_manager_set_network_proxy_settings
// Accepts one certificate for one host within this web context; other hosts are still checked as
// usual.
#define webkit_web_context_allow_tls_certificate_for_host ::zdisplay::detail::WebKit().webkit_web_context_allow_tls_certificate_for_host
#define webkit_web_view_get_context ::zdisplay::detail::WebKit().webkit_web_view_get_context
#define webkit_web_context_set_preferred_languages ::zdisplay::detail::WebKit().webkit_web_context_set_preferred_languages
// For example, webkit_web_view_load_uri(view, uri) becomes
// ::zdisplay::detail::WebKit().webkit_web_view_load_uri(view, uri).
#define webkit_web_view_load_uri ::zdisplay::detail::WebKit().webkit_web_view_load_uri
#endif
