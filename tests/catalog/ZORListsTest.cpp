// The five lists: priorities, centred placement, selections and the name sort.
#include "tests/catalog/CatalogFixture.h"

namespace
{

// Gives each test a ZOR whose game slots are all filled, so that a test only sets m_gameCount and
// the slots it needs. Nothing is loaded or painted: the tests call the list builders directly.
class ZORListsTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        m_zor = std::make_unique<ZOR>(nullptr, nullptr, nullptr, 0);
        for (int i = 0; i < ZOR::kMaxGames; ++i)
            m_zor->m_games[i] = new ZORGame();
    }
    void TearDown() override
    {
        // The catalog goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        m_zor.reset();
        CatalogFixture::TearDown();
    }
    // Fills slot i and marks it available. The numbers go to m_priority from index 0, and zero
    // keeps the game out of the list which that index feeds.
    ZORGame* game(int i, std::initializer_list<int> priorities, const char* name = "")
    {
        ZORGame* g = m_zor->m_games[i];
        int p = 0;
        for (int v : priorities)
            g->m_priority[p++] = v;
        g->m_isAvailable = true;
        g->m_name = name;
        return g;
    }
    std::unique_ptr<ZOR> m_zor;
};

TEST_F(ZORListsTest, CentredPlacementOfFiveAndFour)
{
    // Centred placement puts the smallest priority at count / 2, then the next ones left and right
    // in turn. For five games the positions are filled in the order 2, 1, 3, 0, 4, which gives 4 2
    // 1 3 5. The selection is the position of the smallest.
    const struct
    {
        int count;
        std::vector<int> priorityAt; // priority found at each position
        int selection;
    } cases[] = {{5, {4, 2, 1, 3, 5}, 2}, {4, {4, 2, 1, 3}, 2}, {1, {1}, 0}, {2, {2, 1}, 1}};
    for (const auto& c : cases)
    {
        for (int i = 0; i < c.count; ++i)
            game(i, {0, c.count - i, 0, 0}); // given in falling order: the smallest comes last
        ZORGame* dst[100];
        // Starts at a value the call can't leave behind, so the check proves that count is
        // written.
        int count = -1;
        m_zor->MakeListOfGamesAccordingToPrio(m_zor->m_games, c.count, dst, count, 1, true, 0);
        ASSERT_EQ(count, c.count);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(dst[k]->m_priority[1], c.priorityAt[static_cast<size_t>(k)]) << c.count << " at " << k;
        EXPECT_EQ(m_zor->m_coverIndex[0], c.selection);
    }
}

TEST_F(ZORListsTest, GameInSomeListsOnly)
{
    m_zor->m_gameCount = 1;
    // Zero at indexes 0 and 2 keeps the game out of three lists. The list of all games is one of
    // them: it follows the first priority, as the catalog list does.
    game(0, {0, 5, 0, 2});
    m_zor->buildLists();
    EXPECT_EQ(m_zor->m_catalogList.count, 0);
    EXPECT_EQ(m_zor->m_allList.count, 0);
    EXPECT_EQ(m_zor->m_bsList.count, 0);
    EXPECT_EQ(m_zor->m_wnList.count, 1);
    EXPECT_EQ(m_zor->m_fyList.count, 1);
}

TEST_F(ZORListsTest, SelectionsAndEqualPrioritiesAndUnavailableGames)
{
    m_zor->m_gameCount = 4;
    // The names run against the slot order, so only a real sort by name gives b, c, d. The fourth
    // game has the best priorities and the first name, but being unavailable it must appear
    // nowhere.
    game(0, {1, 3, 7, 1}, "d");
    game(1, {1, 3, 7, 1}, "c");
    game(2, {1, 1, 7, 1}, "b");
    game(3, {1, 1, 1, 1}, "a")->m_isAvailable = false;
    m_zor->buildLists();
    EXPECT_EQ(m_zor->m_bsList.count, 3);
    // The list at index 1 is not centred and starts at its first game. The other two are centred,
    // and three games put the selection at 3 / 2 = 1.
    EXPECT_EQ(m_zor->m_coverIndex[1], 0);
    EXPECT_EQ(m_zor->m_coverIndex[0], 1);
    EXPECT_EQ(m_zor->m_coverIndex[2], 1);
    // Equal priorities: the earliest in m_games comes first.
    EXPECT_EQ(m_zor->m_bsList.games[0], m_zor->m_games[0]);
    EXPECT_EQ(m_zor->m_bsList.games[1], m_zor->m_games[1]);
    EXPECT_EQ(m_zor->m_catalogList.games[0], m_zor->m_games[0]);
    ASSERT_EQ(m_zor->m_allList.count, 3);
    EXPECT_EQ(m_zor->m_allList.games[0]->GetName(), "b");
    EXPECT_EQ(m_zor->m_allList.games[1]->GetName(), "c");
    EXPECT_EQ(m_zor->m_allList.games[2]->GetName(), "d");
}

TEST_F(ZORListsTest, AnyIntPriorityIsOrdered)
{
    m_zor->m_gameCount = 3;
    // The values go up to the largest int, so the search for the smallest may not use a ceiling
    // that a real priority could reach or pass.
    game(0, {2000000000, 0, 0, 0});
    game(1, {1048575, 0, 0, 0});
    game(2, {2147483647, 0, 0, 0});
    m_zor->buildLists();
    ASSERT_EQ(m_zor->m_catalogList.count, 3);
    EXPECT_EQ(m_zor->m_catalogList.games[0], m_zor->m_games[1]);
    EXPECT_EQ(m_zor->m_catalogList.games[1], m_zor->m_games[0]);
    EXPECT_EQ(m_zor->m_catalogList.games[2], m_zor->m_games[2]);
}

TEST_F(ZORListsTest, NoGamesGiveFiveEmptyLists)
{
    // The slots still hold the games from SetUp, so it is m_gameCount that has to keep them out.
    m_zor->m_gameCount = 0;
    m_zor->buildLists();
    for (const ZORGameList* list :
         {&m_zor->m_wnList, &m_zor->m_bsList, &m_zor->m_fyList, &m_zor->m_catalogList, &m_zor->m_allList})
        EXPECT_EQ(list->count, 0);
}

} // namespace
