// The kernel-handle owner closes what it holds, once.
#include "foundation/win/HandleOwner.h"

#include <gtest/gtest.h>

TEST(HandleOwner, ClosesItsHandleOnce) {
    CHandleOwner owner(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(owner.IsHeld());
    HANDLE raw = owner.Get();
    EXPECT_TRUE(owner.Close());
    EXPECT_FALSE(owner.IsHeld());
    EXPECT_TRUE(owner.Close()); // nothing held: success
    DWORD flags = 0;
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
}

TEST(HandleOwner, FailedCloseKeepsTheHandle) {
    CHandleOwner owner(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7ffffff0)));
    EXPECT_FALSE(owner.Close());
    EXPECT_TRUE(owner.IsHeld());
    owner.Detach();
}

TEST(HandleOwner, AttachClosesThePreviousHandle) {
    CHandleOwner owner(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE first = owner.Get();
    owner.Attach(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    DWORD flags = 0;
    EXPECT_FALSE(::GetHandleInformation(first, &flags));
    EXPECT_TRUE(owner.Close());
}
