// Object and camera tweens driven through a stand-in for the 3D scene: which channels each
// slot moves, what stays untouched, the reports for unknown IDs, destroyed targets, chains,
// and a program with no 3D scene registered at all.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "tween/Tween3DTargets.h"
#include "tween/TweenRunner.h"
#include <orbix/Tweens.h>
#include <orbix/Tweens3D.h>

namespace orbix {
namespace {

// Every channel a tween can touch, one float each, so a whole thing compares at once.
enum Channel {
    // The order matters. Vec and Store take the first of three neighbouring channels, and
    // SetColourChannel adds its channel number to kRed, so each group must stay together and in
    // sequence.
    kX,
    kY,
    kZ,
    kAngleX,
    kAngleY,
    kAngleZ,
    kScaleX,
    kScaleY,
    kScaleZ,
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kFov,
    // Not a channel but their number, 14, which sizes the array and bounds the loops.
    kChannels
};
using Channels = std::array<float, kChannels>;

// The counters show that a setter was called even when it stored the value already there, which
// comparing values cannot show.
struct FakeThing {
    Channels values{};
    int placementWrites = 0, scaleWrites = 0, colourWrites = 0, fovWrites = 0;
};

// Distinct starting values, so a component taken from the wrong place shows.
FakeThing Fresh(float base) {
    FakeThing t;
    // Neighbours differ by 3: with base 1, X is 1, Y is 4 and Z is 7. A value read from the wrong
    // channel therefore does not match.
    for (int i = 0; i < kChannels; ++i)
        t.values[i] = base + 3.0f * i;
    // Colours become 40, 50, 60 and 70 whatever the base, whole numbers inside the range of 0 to
    // 255.
    for (int c = kRed; c <= kAlpha; ++c)
        t.values[c] = 40.0f + 10.0f * (c - kRed);
    return t;
}

// Holds what the object and camera interfaces have in common: existence, position and angles. The
// two classes below add scale and colour, or FOV.
template <class Base> class FakeTargets : public Base {
  public:
    // Tests reach into this map directly; erasing an entry plays the part of destroying the
    // object.
    std::map<uint32_t, FakeThing> things;

    bool Exists(uint32_t id) const override { return things.count(id) != 0; }
    TweenVec3 GetPosition(uint32_t id) const override { return Vec(id, kX); }
    void SetPosition(uint32_t id, const TweenVec3& p) override {
        Store(id, kX, p);
        ++things.at(id).placementWrites;
    }
    TweenVec3 GetEulerAngles(uint32_t id) const override { return Vec(id, kAngleX); }
    // Angles are stored but not counted, so placementWrites counts position writes alone.
    void SetEulerAngles(uint32_t id, const TweenVec3& a) override { Store(id, kAngleX, a); }

  protected:
    // at throws for an unknown ID. Indexing with [] would quietly create the thing and hide a read
    // or write on a target that is gone.
    TweenVec3 Vec(uint32_t id, int first) const {
        const Channels& v = things.at(id).values;
        return {v[first], v[first + 1], v[first + 2]};
    }
    void Store(uint32_t id, int first, const TweenVec3& p) {
        Channels& v = things.at(id).values;
        v[first] = p.x, v[first + 1] = p.y, v[first + 2] = p.z;
    }
};

class FakeObjects : public FakeTargets<TweenObjectTargets> {
  public:
    TweenVec3 GetScale(uint32_t id) const override { return Vec(id, kScaleX); }
    void SetScale(uint32_t id, const TweenVec3& s) override {
        Store(id, kScaleX, s);
        ++things.at(id).scaleWrites;
    }
    void SetColourChannel(uint32_t id, int channel, int value) override {
        // Channel 0 is red, 1 green, 2 blue and 3 alpha, following the order of the enum.
        things.at(id).values[kRed + channel] = static_cast<float>(value);
        ++things.at(id).colourWrites;
    }
};

class FakeCameras : public FakeTargets<TweenCameraTargets> {
  public:
    float GetFOV(uint32_t id) const override { return things.at(id).values[kFov]; }
    void SetFOV(uint32_t id, float degrees) override {
        things.at(id).values[kFov] = degrees;
        ++things.at(id).fovWrites;
    }
};

class Tweens3D : public ::testing::Test {
  protected:
    // Reports go to the callback, which collects them for the tests, while the sink throws its
    // text away. Object 1 and camera 1 share an ID, so a mix-up between the two kinds shows.
    void SetUp() override {
        SetErrorMode(kErrorReport);
        SetReportSink(&Quiet);
        reports_.clear();
        SetErrorCallback([this](const std::string& m) { reports_.push_back(m); });
        objects_.things[1] = Fresh(1);
        cameras_.things[1] = Fresh(100);
        cameras_.things[2] = Fresh(200);
        SetTweenObjectTargets(&objects_);
        SetTweenCameraTargets(&cameras_);
    }
    // The tweens, targets and callback are global and outlive the fixture. The targets point at
    // its members and the callback captures this, so all of them have to be cleared before it is
    // destroyed; tweens left behind would run on into the next test.
    void TearDown() override {
        DeleteAllTweens();
        SetTweenObjectTargets(nullptr);
        SetTweenCameraTargets(nullptr);
        SetErrorCallback(nullptr);
        SetReportSink(nullptr);
        SetErrorMode(kErrorRecordOnly);
    }
    static void Quiet(const char*) {}
    // Looks for the complete message, not for a part of it.
    bool Reported(const std::string& text) const {
        for (const std::string& r : reports_)
            if (r == text) return true;
        return false;
    }
    // Joins the collected messages so that a failed check can print what was reported.
    std::string AllReports() const {
        std::string all;
        for (const std::string& r : reports_)
            all += "[" + r + "] ";
        return all;
    }

    FakeObjects objects_;
    FakeCameras cameras_;
    std::vector<std::string> reports_;
};

// --- Which channel each slot drives ---

using SlotSetter = void (*)(uint32_t, float, float, int);
// One slot to test: its setter, the channel it should drive and the two end values. camera chooses
// which family of functions and which fake the case uses.
struct ChannelCase {
    const char* name;
    bool camera;
    SlotSetter set;
    Channel channel;
    float begin, end;
};

const ChannelCase kChannelCases[] = {
    {"object X", false, SetTweenObjectX, kX, 10, 30},
    {"object Y", false, SetTweenObjectY, kY, -10, 30},
    {"object Z", false, SetTweenObjectZ, kZ, 10, -30},
    {"object AngleX", false, SetTweenObjectAngleX, kAngleX, 0, 90},
    {"object AngleY", false, SetTweenObjectAngleY, kAngleY, 90, 270},
    {"object AngleZ", false, SetTweenObjectAngleZ, kAngleZ, -45, 45},
    {"object ScaleX", false, SetTweenObjectScaleX, kScaleX, 1, 3},
    {"object ScaleY", false, SetTweenObjectScaleY, kScaleY, 2, 0},
    {"object ScaleZ", false, SetTweenObjectScaleZ, kScaleZ, 0.5f, 1.5f},
    {"object Red", false, SetTweenObjectRed, kRed, 100, 200},
    {"object Green", false, SetTweenObjectGreen, kGreen, 200, 100},
    {"object Blue", false, SetTweenObjectBlue, kBlue, 0, 250},
    {"object Alpha", false, SetTweenObjectAlpha, kAlpha, 250, 0},
    {"camera X", true, SetTweenCameraX, kX, 10, 30},
    {"camera Y", true, SetTweenCameraY, kY, 30, 10},
    {"camera Z", true, SetTweenCameraZ, kZ, -100, 100},
    {"camera AngleX", true, SetTweenCameraAngleX, kAngleX, -30, 30},
    {"camera AngleY", true, SetTweenCameraAngleY, kAngleY, 0, 180},
    {"camera AngleZ", true, SetTweenCameraAngleZ, kAngleZ, 10, 20},
    {"camera FOV", true, SetTweenCameraFOV, kFov, 40, 80},
};

TEST_F(Tweens3D, EachSlotMovesItsOwnChannelAtBeginMiddleAndEndAndNothingElse) {
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(c.name);
        // The reference stays good through the loop body, since nothing is erased from the map
        // here.
        FakeThing& thing = c.camera ? cameras_.things[1] : objects_.things[1];
        // Starts each case from known values, as earlier cases have moved other channels of the
        // same thing.
        thing = Fresh(c.camera ? 100 : 1);
        const Channels before = thing.values;
        const uint32_t tween = c.camera ? CreateTweenCamera(1.0f) : CreateTweenObject(1.0f);
        // Mode 0 is linear, so the value half way is the mean of begin and end.
        c.set(tween, c.begin, c.end, 0);
        c.camera ? PlayTweenCamera(tween, 1, 0) : PlayTweenObject(tween, 1, 0);
        const float expected[] = {c.begin, (c.begin + c.end) / 2, c.end};
        // These are time steps, not times: the clock stands at 0, 0.5 and 1.0 after them. Object X
        // therefore reads 10, 20 and 30.
        const float steps[] = {0.0f, 0.5f, 0.5f};
        for (int i = 0; i < 3; ++i) {
            UpdateAllTweens(steps[i]);
            // The expected state is the starting one with a single channel replaced, so comparing
            // all channels also catches a slot that spills into another. While object X moves, Y
            // must stay at 4.
            Channels want = before;
            want[c.channel] = expected[i];
            for (int k = 0; k < kChannels; ++k)
                EXPECT_FLOAT_EQ(thing.values[k], want[k]) << "step " << i << " channel " << k;
        }
        // Reaching the end has to finish the instance as well as write the last value.
        EXPECT_EQ(c.camera ? GetTweenCameraPlaying(tween, 1) : GetTweenObjectPlaying(tween, 1), 0);
        // Otherwise the finished tweens of earlier cases would pile up while the next ones run.
        DeleteTween(tween);
    }
    EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(Tweens3D, ColourAndFovAreWrittenOnlyWhenTheirSlotIsUsed) {
    const uint32_t obj = CreateTweenObject(1.0f), cam = CreateTweenCamera(1.0f);
    SetTweenObjectX(obj, 0, 10, 0);
    SetTweenCameraX(cam, 0, 10, 0);
    PlayTweenObject(obj, 1, 0);
    PlayTweenCamera(cam, 1, 0);
    UpdateAllTweens(0.5f);
    // Position, rotation and scale are written on every step; colour and FOV are not.
    EXPECT_EQ(objects_.things[1].placementWrites, 1);
    EXPECT_EQ(objects_.things[1].scaleWrites, 1);
    EXPECT_EQ(objects_.things[1].colourWrites, 0);
    EXPECT_EQ(cameras_.things[1].placementWrites, 1);
    EXPECT_EQ(cameras_.things[1].fovWrites, 0);

    // Slots are added while the tween is already playing, and the next step has to pick them up.
    SetTweenObjectGreen(obj, 0, 255, 0);
    // Begin and end are equal on purpose: the FOV must be written because its slot is set, not
    // because its value changes.
    SetTweenCameraFOV(cam, 60, 60, 0);
    // The clock is now at 0.75, and 0.75 of 255 is 191.25.
    UpdateAllTweens(0.25f);
    EXPECT_EQ(objects_.things[1].colourWrites, 1);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kGreen], 191); // 191.25 rounded
    EXPECT_EQ(cameras_.things[1].fovWrites, 1);
}

TEST_F(Tweens3D, ColourIsRoundedAndKeptInsideTheChannelRangeWhenACurveOvershoots) {
    const uint32_t t = CreateTweenObject(1.0f);
    SetTweenObjectRed(t, 0, 255, 8);   // overshoot: about 1.19 of the way at 0.35 s
    SetTweenObjectBlue(t, 255, 0, 8);  // the same past the other end
    SetTweenObjectAlpha(t, 0, 255, 0); // 0.35 s: 89.25
    PlayTweenObject(t, 1, 0);
    UpdateAllTweens(0.35f);
    // 1.19 times 255 is about 303, which is cut to 255. Blue would come to about -48 and is cut to
    // 0.
    EXPECT_FLOAT_EQ(objects_.things[1].values[kRed], 255);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kBlue], 0);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kAlpha], 89);
}

// --- Control of running instances ---

TEST_F(Tweens3D, PauseResumeSingleUpdateAndStopActOnTheirOwnPairOnly) {
    const uint32_t t = CreateTweenCamera(1.0f);
    SetTweenCameraZ(t, 0, 100, 0);
    // One tween on two cameras makes two instances, each with its own clock and its own paused
    // state.
    PlayTweenCamera(t, 1, 0);
    PlayTweenCamera(t, 2, 0);
    PauseTweenCamera(t, 1);
    UpdateAllTweens(0.25f);
    // The paused instance writes nothing, not even its begin value, so the camera keeps its
    // starting Z.
    EXPECT_FLOAT_EQ(cameras_.things[1].values[kZ], Fresh(100).values[kZ]);
    EXPECT_FLOAT_EQ(cameras_.things[2].values[kZ], 25);
    ResumeTweenCamera(t, 1);
    // Steps the named pair alone. Its clock stood at 0 during the pause, so 0.5 brings it to 50,
    // while camera 2 stays at 25.
    UpdateTweenCamera(t, 1, 0.5f);
    EXPECT_FLOAT_EQ(cameras_.things[1].values[kZ], 50);
    EXPECT_FLOAT_EQ(cameras_.things[2].values[kZ], 25);
    StopTweenCamera(t, 2);
    EXPECT_EQ(GetTweenCameraPlaying(t, 2), 0);
    EXPECT_EQ(GetTweenCameraPlaying(t, 1), 1);
    UpdateAllTweens(0.25f);
    EXPECT_FLOAT_EQ(cameras_.things[2].values[kZ], 25); // stopped: keeps what it had
    EXPECT_FLOAT_EQ(cameras_.things[1].values[kZ], 75);
    // An object tween is not a camera tween on the camera of the same ID.
    const uint32_t o = CreateTweenObject(1.0f);
    // This tween has no slot set, yet it still counts as playing on its object.
    PlayTweenObject(o, 1, 0);
    EXPECT_EQ(GetTweenCameraPlaying(o, 1), 0);
    EXPECT_EQ(GetTweenObjectPlaying(o, 1), 1);
}

TEST_F(Tweens3D, DestroyingAnObjectStopsItsInstancesAndLeavesTheCameraOfTheSameId) {
    const uint32_t obj = CreateTweenObject(1.0f), cam = CreateTweenCamera(1.0f);
    SetTweenObjectX(obj, 0, 100, 0);
    SetTweenCameraX(cam, 0, 100, 0);
    PlayTweenObject(obj, 1, 0);
    // A second instance of the same tween on the same object; the stop below must end both, not
    // just the first one it finds.
    PlayTweenObject(obj, 1, 0.5f);
    PlayTweenCamera(cam, 1, 0);
    // The object goes first and its instances are stopped afterwards, so stopping must not need
    // the object to exist.
    objects_.things.erase(1);
    StopTweensForObject(1);
    EXPECT_EQ(GetTweenObjectPlaying(obj, 1), 0);
    EXPECT_EQ(GetTweenCameraPlaying(cam, 1), 1);
    // A new object under the old ID is not driven by the instances of the one destroyed.
    objects_.things[1] = Fresh(1);
    // The clock passes to 0.75 for the camera alone; an object instance still alive would have
    // moved X or raised the write count.
    UpdateAllTweens(0.75f);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kX], Fresh(1).values[kX]);
    EXPECT_EQ(objects_.things[1].placementWrites, 0);
    EXPECT_FLOAT_EQ(cameras_.things[1].values[kX], 75);
    StopTweensForCamera(1);
    EXPECT_EQ(GetTweenCameraPlaying(cam, 1), 0);
    // An unknown ID is accepted without a report, which the last check confirms.
    StopTweensForCamera(77); // never tweened: nothing to do
    EXPECT_TRUE(reports_.empty()) << AllReports();
}

// --- Chains ---

TEST_F(Tweens3D, ChainsRunObjectThenCameraAndSkipAnObjectThatIsGone) {
    const uint32_t obj = CreateTweenObject(1.0f), cam = CreateTweenCamera(1.0f);
    SetTweenObjectAngleY(obj, 0, 180, 0);
    SetTweenCameraFOV(cam, 30, 90, 0);
    const uint32_t chain = CreateTweenChain();
    AddTweenChainObject(chain, obj, 1, 0);
    AddTweenChainCamera(chain, cam, 2, 0.5f);
    // The object tween takes 1 second, then comes a gap of 0.5 and the camera's 1 second.
    EXPECT_FLOAT_EQ(GetTweenChainEndTime(chain), 2.5f);
    PlayTweenChain(chain);
    UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kAngleY], 90);
    EXPECT_EQ(GetTweenObjectPlaying(obj, 1), 1);
    // The chain's clock is at 2.0. The camera entry began at 1.5, so it is half way from 30 to 90.
    // The object's entry ended inside this one large step and must still receive its final value
    // of 180.
    UpdateAllTweens(1.5f); // past the object's end, half way through the camera's
    EXPECT_FLOAT_EQ(objects_.things[1].values[kAngleY], 180);
    EXPECT_FLOAT_EQ(cameras_.things[2].values[kFov], 60);
    EXPECT_EQ(GetTweenObjectPlaying(obj, 1), 0);
    EXPECT_EQ(GetTweenCameraPlaying(cam, 2), 1);

    // Run backwards onto the object's entry after the object was destroyed.
    objects_.things.erase(1);
    StopTweensForObject(1);
    // Goes from 2.0 back to 0.25, which lies inside the object's entry and before the camera's.
    // The camera returns to its begin value of 30, and the entry of the missing object is passed
    // over.
    UpdateTweenChain(chain, -1.75f);
    EXPECT_FLOAT_EQ(cameras_.things[2].values[kFov], 30);
    // A write to the destroyed object must not bring it back into the map.
    EXPECT_EQ(objects_.things.count(1), 0u);
    EXPECT_TRUE(reports_.empty()) << AllReports();
}

// --- Reports ---

struct ReportCase {
    // std::function is used because some of the calls capture the chain's ID, which a plain
    // function pointer cannot hold.
    const char* expected;
    std::function<void()> call;
};

TEST_F(Tweens3D, BadIdsAndKindsReportTheirMessagesAndChangeNothing) {
    // One tween of each kind under a fixed ID: 10 is an object tween, 20 a camera tween and 30 a
    // custom one. The messages below contain these numbers, so changing an ID means changing its
    // texts.
    CreateTweenObject(10, 1.0f);
    CreateTweenCamera(20, 1.0f);
    CreateTweenCustom(30, 1.0f);
    const uint32_t chain = CreateTweenChain();
    const std::string c = std::to_string(chain);
    const std::vector<ReportCase> cases = {
        {"Failed to create object tween 0, ID must be greater than 0", [] { CreateTweenObject(0, 1.0f); }},
        {"Failed to create camera tween 20 - ID already exists", [] { CreateTweenCamera(20, 1.0f); }},
        {"Failed to create camera tween 21, duration must be greater than 0",
         [] { CreateTweenCamera(21, 0.0f); }},
        {"Failed to create object tween 22, duration must be greater than 0",
         [] { CreateTweenObject(22, -1.0f); }},
        {"Failed to set object tween ScaleZ for ID 99, ID does not exist",
         [] { SetTweenObjectScaleZ(99, 0, 1, 0); }},
        {"Failed to set object tween AngleX for ID 20, tween ID is not an object tween",
         [] { SetTweenObjectAngleX(20, 0, 1, 0); }},
        {"Failed to set camera tween FOV for ID 10, tween ID is not a camera tween",
         [] { SetTweenCameraFOV(10, 0, 1, 0); }},
        {"Failed to play object tween 99, tween ID does not exist", [] { PlayTweenObject(99, 1, 0); }},
        {"Failed to play object tween 20, tween ID is not an object tween",
         [] { PlayTweenObject(20, 1, 0); }},
        {"Failed to play camera tween 10, tween ID is not an camera tween",
         [] { PlayTweenCamera(10, 1, 0); }},
        {"Failed to play object tween 10 on object 5, object ID does not exist",
         [] { PlayTweenObject(10, 5, 0); }},
        {"Failed to play camera tween 20 on camera 5, camera ID does not exist",
         [] { PlayTweenCamera(20, 5, 0); }},
        {"Failed to add object tween 10 to chain 777, chain ID does not exist",
         [] { AddTweenChainObject(777, 10, 1, 0); }},
        {"Failed to add camera tween 99 to chain, tween ID does not exist",
         [=] { AddTweenChainCamera(chain, 99, 1, 0); }},
        {"Failed to add camera tween 30 to chain, tween ID is not a camera tween",
         [=] { AddTweenChainCamera(chain, 30, 1, 0); }},
        {"Failed to add object tween 10 to chain with object 5, object ID does not exist",
         [=] { AddTweenChainObject(chain, 10, 5, 0); }},
    };
    for (const ReportCase& rc : cases) {
        // Clearing before each call lets the comparison demand exactly one report, word for word,
        // from that call.
        reports_.clear();
        rc.call();
        EXPECT_EQ(reports_, std::vector<std::string>{rc.expected});
    }
    // The refused calls must leave no trace: no tween under the rejected IDs, no entry in the
    // chain, no running instance and no change to object 1.
    EXPECT_EQ(GetTweenCameraExists(21), 0);
    EXPECT_EQ(GetTweenObjectExists(22), 0);
    EXPECT_EQ(GetTweenObjectExists(10), 1);
    EXPECT_EQ(GetTweenObjectExists(20), 0); // a camera tween
    EXPECT_EQ(GetTweenCameraExists(20), 1);
    EXPECT_FLOAT_EQ(GetTweenChainEndTime(chain), 0);
    EXPECT_TRUE(TweenInstances().empty());
    EXPECT_EQ(objects_.things[1].values, Fresh(1).values);
}

TEST_F(Tweens3D, AutomaticIdWithABadDurationNamesTheIdItPickedAndMakesNothing) {
    const int tweensBefore = Tweens().Count();
    EXPECT_EQ(CreateTweenObject(0.0f), 0u);
    ASSERT_EQ(reports_.size(), 1u);
    // rfind with position 0 only matches at the start of the text. The picked ID is checked to
    // begin with 1, and any further digits are left open.
    EXPECT_EQ(reports_[0].rfind("Failed to create object tween 1", 0), 0u) << reports_[0];
    EXPECT_NE(reports_[0].find(", duration must be greater than 0"), std::string::npos);
    EXPECT_EQ(Tweens().Count(), tweensBefore);
    // Creating a valid tween straight afterwards shows that the refused one did not block
    // automatic IDs.
    const uint32_t made = CreateTweenCamera(2.0f);
    EXPECT_NE(made, 0u);
    EXPECT_EQ(GetTweenCameraExists(made), 1);
}

TEST_F(Tweens3D, WithoutA3DSceneEveryTargetIsMissingAndNothingBreaks) {
    // Object 1 and the cameras still exist in the fakes, but with no targets registered the tweens
    // have no way to find them.
    SetTweenObjectTargets(nullptr);
    SetTweenCameraTargets(nullptr);
    const uint32_t obj = CreateTweenObject(1.0f), cam = CreateTweenCamera(1.0f);
    SetTweenObjectX(obj, 0, 1, 0);
    PlayTweenObject(obj, 1, 0);
    EXPECT_TRUE(Reported("Failed to play object tween " + std::to_string(obj) +
                         " on object 1, object ID does not exist"));
    PlayTweenCamera(cam, 1, 0);
    EXPECT_TRUE(Reported("Failed to play camera tween " + std::to_string(cam) +
                         " on camera 1, camera ID does not exist"));
    const uint32_t chain = CreateTweenChain();
    AddTweenChainCamera(chain, cam, 1, 0);
    EXPECT_TRUE(Reported("Failed to add camera tween " + std::to_string(cam) +
                         " to chain with camera 1, camera ID does not exist"));
    EXPECT_TRUE(TweenInstances().empty());
    // No instance was started, so each of these calls names a pair that is not running. They have
    // to return quietly, and the checks after them confirm that nothing is playing and nothing was
    // moved.
    PauseTweenObject(obj, 1);
    ResumeTweenCamera(cam, 1);
    UpdateTweenObject(obj, 1, 0.5f);
    StopTweenCamera(cam, 1);
    StopTweensForObject(1);
    UpdateAllTweens(0.5f);
    EXPECT_EQ(GetTweenObjectPlaying(obj, 1), 0);
    EXPECT_EQ(GetTweenCameraPlaying(cam, 1), 0);
    EXPECT_FLOAT_EQ(objects_.things[1].values[kX], Fresh(1).values[kX]);
}

// An instance started while a scene was registered does nothing once that scene is gone.
TEST_F(Tweens3D, InstancesOutliveAnUnregisteredSceneWithoutTouchingIt) {
    const uint32_t t = CreateTweenObject(1.0f);
    SetTweenObjectX(t, 0, 100, 0);
    PlayTweenObject(t, 1, 0);
    // The instance is left running; only the way to its object is taken away.
    SetTweenObjectTargets(nullptr);
    UpdateAllTweens(0.5f);
    EXPECT_EQ(objects_.things[1].placementWrites, 0);
    SetTweenObjectTargets(&objects_);
    UpdateAllTweens(0.25f);
    // The clock went on while no targets were registered: 0.5 and 0.25 make 0.75, hence 75. Had it
    // stood still, X would be 25.
    EXPECT_FLOAT_EQ(objects_.things[1].values[kX], 75);
}

} // namespace
} // namespace orbix
