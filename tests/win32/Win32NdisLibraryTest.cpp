// The access-library seam under Wine: loading the library, the request record's bytes, the calls.
#include "platform/win32/Win32NdisLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "Win32TestSupport.h"
#include "testlib/TestW32N50.h"

namespace wlan::platform {
namespace {

std::string standIn(const char* variant) {
    return test::programFolder() + "w32n50-" + variant + "\\W32N50.DLL";
}

// A failed load is returned as data: no library, a message with the file name but not its path,
// and a non-zero system error.
TEST(Win32NdisLibraryTest, MissingLibraryIsNamedInTheError) {
    auto result = Win32NdisLibrary::load((test::programFolder() + "absent\\W32N50.DLL").c_str());
    EXPECT_EQ(result.library, nullptr);
    EXPECT_EQ(result.error, "The NDIS access library W32N50.DLL could not be loaded.");
    EXPECT_NE(result.systemError, 0u);
}

TEST(Win32NdisLibraryTest, FirstMissingFunctionIsNamedAndTheLibraryReleased) {
    const std::string path = standIn("partial");
    auto result = Win32NdisLibrary::load(path.c_str());
    EXPECT_EQ(result.library, nullptr);
    EXPECT_EQ(result.error,
              "The NDIS access library W32N50.DLL lacks the function W32N_OpenAdapterA.");
    // GetModuleHandleA takes no reference of its own, so null here means that the failed load gave
    // back the one it held.
    EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}

class LoadedStandIn : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // library_ and record_ without checking them.
    void SetUp() override {
        auto result = Win32NdisLibrary::load(path_.c_str());
        ASSERT_NE(result.library, nullptr) << result.error;
        library_ = std::move(result.library);
        // The handle from GetModuleHandleA adds no reference, which leaves library_ as the only
        // owner of the DLL. The step through void* allows the cast between unrelated function
        // types without a compiler warning.
        auto recordFn = reinterpret_cast<TestW32NRecordFn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA(path_.c_str()), "TestW32N_Record")));
        ASSERT_NE(recordFn, nullptr);
        record_ = recordFn();
    }

    const std::string path_ = standIn("full");
    std::unique_ptr<Win32NdisLibrary> library_;
    const TestW32NRecord* record_ = nullptr;
};

TEST_F(LoadedStandIn, PassesCallsThroughAndConvertsHandles) {
    EXPECT_TRUE(library_->isWindowsNT());
    EXPECT_EQ(library_->osGetPlatformVersion(2), kTestPlatformFlag | 2);

    RegistryInfoRecord info{};
    EXPECT_EQ(library_->getAdapterRegistryInfo(info, "0003"), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(info.data() + kRegistryInfoDeviceNameOffset),
                 "svc-0003");

    EXPECT_EQ(library_->openAdapter("missing"), kInvalidAdapterHandle);
    EXPECT_EQ(library_->getLastError(), kTestLastError);
    std::int32_t handle = library_->openAdapter("\\Device\\svc-0003");
    EXPECT_EQ(handle, static_cast<std::int32_t>(kTestAdapterHandle));
    EXPECT_STREQ(record_->openedName, "\\Device\\svc-0003");
    library_->closeAdapter(handle);
    EXPECT_EQ(record_->closedHandle, reinterpret_cast<HANDLE>(kTestAdapterHandle));
    // INVALID_HANDLE_VALUE has all bits set, so on a 64-bit build the 32-bit handle must be
    // widened with its sign; filling with zeros would give 0x00000000FFFFFFFF. The call is passed
    // on even for this handle.
    library_->closeAdapter(kInvalidAdapterHandle);
    EXPECT_EQ(record_->closedHandle, INVALID_HANDLE_VALUE);
}

TEST_F(LoadedStandIn, RequestCarriesTheBufferAddressEventAndWaitFlag) {
    std::array<std::uint8_t, 55> buffer{};
    RequestBlock block{};
    block[request_block::kTypeOffset] = request_block::kQuery;
    putU32(block.data() + request_block::kOidOffset, 0xFF000002);
    putU32(block.data() + request_block::kBufferLengthOffset, buffer.size());
    OverlappedRecord overlapped;
    overlapped.event = EventHandle(0x4C);
    overlapped.internal = 0x77;

    std::uint32_t result = library_->makeNdisRequest(static_cast<std::int32_t>(kTestAdapterHandle),
                                                     block, buffer, overlapped);

    EXPECT_EQ(result, kTestRequestResult);
    EXPECT_EQ(record_->requests, 1);
    EXPECT_EQ(record_->requestHandle, reinterpret_cast<HANDLE>(kTestAdapterHandle));
    EXPECT_EQ(record_->wait, 1);
    EXPECT_EQ(record_->overlappedEvent, reinterpret_cast<HANDLE>(0x4C));
    EXPECT_EQ(record_->overlappedInternalIn, 0x77u);
    EXPECT_EQ(getU32(record_->block + request_block::kBufferAddressOffset),
              static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer.data())));
    EXPECT_EQ(getU32(record_->block + request_block::kOidOffset), 0xFF000002u);
    // What the library wrote into the record and the overlapped comes back to the caller.
    EXPECT_EQ(block[request_block::kBytesTransferredOffset], buffer.size());
    EXPECT_EQ(overlapped.internal, kTestInternalOut);
    EXPECT_EQ(overlapped.internalHigh, buffer.size());
    for (std::uint8_t byte : buffer) {
        ASSERT_EQ(byte, kTestFill);
    }
}

TEST_F(LoadedStandIn, RequestLongerThanItsBufferNeverReachesTheLibrary) {
    std::array<std::uint8_t, 6> buffer{};
    RequestBlock block{};
    // 126 bytes are announced for a buffer of 6, so the request has to be refused before the
    // library could write past the end.
    putU32(block.data() + request_block::kBufferLengthOffset, 126);
    OverlappedRecord overlapped;
    int before = record_->requests;
    std::uint32_t result = library_->makeNdisRequest(static_cast<std::int32_t>(kTestAdapterHandle),
                                                     block, buffer, overlapped);
    EXPECT_NE(result & 0xFF, 0u);
    EXPECT_EQ(record_->requests, before);
}

#if defined(_WIN64)
// Memory as high as the process can get it, above 4 GB, as a 64-bit stack or heap can be.
class HighMemory {
  public:
    // If the allocation fails, data_ stays null and above4Gb() is false, so HighBuffer::SetUp
    // stops before it writes through the span.
    explicit HighMemory(std::size_t size)
        : data_(static_cast<std::uint8_t*>(VirtualAlloc(
              nullptr, size, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE))),
          size_(size) {}
    ~HighMemory() {
        if (data_) {
            VirtualFree(data_, 0, MEM_RELEASE);
        }
    }
    HighMemory(const HighMemory&) = delete;
    HighMemory& operator=(const HighMemory&) = delete;
    std::span<std::uint8_t> span() const { return {data_, size_}; }
    bool above4Gb() const { return reinterpret_cast<std::uintptr_t>(data_) >> 32 != 0; }

  private:
    std::uint8_t* data_;
    std::size_t size_;
};

class HighBuffer : public LoadedStandIn {
  protected:
    // The base part comes first because it loads the library. If it fails it returns only from
    // itself, and the lines here still run, but they use memory_ alone.
    void SetUp() override {
        LoadedStandIn::SetUp();
        ASSERT_TRUE(memory_.above4Gb());
        for (std::size_t i = 0; i < buffer_.size(); ++i) {
            // The pattern repeats every 256 bytes, so a byte the library did not touch can be
            // recognised: index 555 holds 43 and index 1024 holds 0.
            buffer_[i] = static_cast<std::uint8_t>(i);
        }
    }

    // block_ and overlapped_ are kept from one call to the next within a test; only the length is
    // set anew.
    std::uint32_t request(std::uint32_t length) {
        putU32(block_.data() + request_block::kBufferLengthOffset, length);
        return library_->makeNdisRequest(static_cast<std::int32_t>(kTestAdapterHandle), block_,
                                         buffer_, overlapped_);
    }

    // Must be declared before buffer_, which is initialised from it. At 2048 bytes it is larger
    // than every length requested, so a refusal comes from the limit of the inner buffer and not
    // from the caller's.
    HighMemory memory_{2048};
    std::span<std::uint8_t> buffer_ = memory_.span();
    RequestBlock block_{};
    OverlappedRecord overlapped_;
};

TEST_F(HighBuffer, TravelsThroughABufferBelow4GbBothWays) {
    const std::uint32_t length = 555;
    EXPECT_EQ(request(length), kTestRequestResult);
    ASSERT_EQ(record_->requests, 1);
    // The address the library saw is neither null nor the low half of the caller's address, so it
    // was given another buffer.
    const std::uint32_t named = getU32(record_->block + request_block::kBufferAddressOffset);
    EXPECT_NE(named, 0u);
    EXPECT_NE(named, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer_.data())));
    // The library read the caller's data and its answer reached the caller's buffer, no more.
    EXPECT_EQ(record_->bufferIn[0], 0);
    EXPECT_EQ(record_->bufferIn[7], 7);
    for (std::uint32_t i = 0; i < length; ++i) {
        ASSERT_EQ(buffer_[i], kTestFill) << "byte " << i;
    }
    // The first byte past the request still holds its pattern, 555 mod 256 = 43, so copying back
    // stopped at the requested length.
    EXPECT_EQ(buffer_[length], static_cast<std::uint8_t>(length));
    EXPECT_EQ(block_[request_block::kBytesTransferredOffset], static_cast<std::uint8_t>(length));
}

// The limit is 1024 bytes: 1025 is refused without a call to the library, and 1024 goes through
// with the byte after it unchanged.
TEST_F(HighBuffer, LongerThanTheInnerBufferIsRefusedWithoutTouchingIt) {
    EXPECT_EQ(request(1025), static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(record_->requests, 0);
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        ASSERT_EQ(buffer_[i], static_cast<std::uint8_t>(i)) << "byte " << i;
    }
    // The largest that fits goes through.
    EXPECT_EQ(request(1024), kTestRequestResult);
    EXPECT_EQ(buffer_[1023], kTestFill);
    EXPECT_EQ(buffer_[1024], static_cast<std::uint8_t>(1024));
}
#endif

TEST_F(LoadedStandIn, LibraryIsFreedWithItsObject) {
    library_.reset();
    // The record lay in the DLL's memory, so the pointer is dropped together with the library.
    record_ = nullptr;
    EXPECT_EQ(GetModuleHandleA(path_.c_str()), nullptr);
}

}  // namespace
}  // namespace wlan::platform
