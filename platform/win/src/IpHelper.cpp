// GetAdaptersInfo over getifaddrs: one record per interface with a hardware
// address, loopback left out, in the order the system lists them.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "iphlpapi.h"
#include "winerror.h"
#include "zwin/Adapters.h"

namespace zwin {
namespace {

std::mutex g_lock;
std::function<std::vector<AdapterRecord>()> g_source;

}  // namespace

void SetAdapterSource(std::function<std::vector<AdapterRecord>()> source) {
  std::lock_guard<std::mutex> g(g_lock);
  g_source = std::move(source);
}

std::vector<AdapterRecord> MachineAdapters() {
  std::vector<AdapterRecord> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || a->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen == 0) continue;
    AdapterRecord r;
    r.name = a->ifa_name;
    r.address.assign(ll->sll_addr, ll->sll_addr + std::min<int>(ll->sll_halen, MAX_ADAPTER_ADDRESS_LENGTH));
    r.index = unsigned(ll->sll_ifindex);
    out.push_back(r);
  }
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    for (AdapterRecord& r : out)
      if (r.name == a->ifa_name && r.ip.empty()) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        r.ip = text;
      }
  }
  freeifaddrs(list);
  return out;
}

}  // namespace zwin

extern "C" DWORD GetAdaptersInfo(PIP_ADAPTER_INFO AdapterInfo, ULONG* SizePointer) {
  if (!SizePointer) return ERROR_INVALID_PARAMETER;
  std::function<std::vector<zwin::AdapterRecord>()> source;
  {
    std::lock_guard<std::mutex> g(zwin::g_lock);
    source = zwin::g_source;
  }
  const std::vector<zwin::AdapterRecord> list = source ? source() : zwin::MachineAdapters();
  if (list.empty()) return ERROR_NO_DATA;
  const ULONG need = ULONG(list.size() * sizeof(IP_ADAPTER_INFO));
  if (!AdapterInfo || *SizePointer < need) {
    *SizePointer = need;
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memset(AdapterInfo, 0, need);
  for (size_t i = 0; i < list.size(); i++) {
    IP_ADAPTER_INFO& a = AdapterInfo[i];
    const zwin::AdapterRecord& r = list[i];
    a.Next = i + 1 < list.size() ? &AdapterInfo[i + 1] : nullptr;
    a.ComboIndex = a.Index = r.index;
    std::strncpy(a.AdapterName, r.name.c_str(), MAX_ADAPTER_NAME_LENGTH);
    std::strncpy(a.Description, r.name.c_str(), MAX_ADAPTER_DESCRIPTION_LENGTH);
    a.AddressLength = UINT(std::min<size_t>(r.address.size(), MAX_ADAPTER_ADDRESS_LENGTH));
    std::memcpy(a.Address, r.address.data(), a.AddressLength);
    a.Type = r.address.size() == 6 ? MIB_IF_TYPE_ETHERNET : MIB_IF_TYPE_OTHER;
    std::strncpy(a.IpAddressList.IpAddress.String, r.ip.empty() ? "0.0.0.0" : r.ip.c_str(), 15);
    std::strncpy(a.IpAddressList.IpMask.String, "0.0.0.0", 15);
    std::strncpy(a.GatewayList.IpAddress.String, "0.0.0.0", 15);
    a.CurrentIpAddress = &a.IpAddressList;
  }
  return ERROR_SUCCESS;
}
