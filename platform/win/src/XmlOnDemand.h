#pragma once
// libxml2's memory release, through the library opened at its first use
// (XmlOnDemand.cpp): its xmlFree is a variable of the library, not a call.
namespace zwin::html {
void XmlFree(void* p);
}
