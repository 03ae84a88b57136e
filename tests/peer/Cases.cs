using System;
using System.Collections.Generic;
using MorvaneSdk.GameTool.SaveData;

namespace UprightPeer
{
    // The graphs the peer serializes for the tests, by name.
    public static class Cases
    {
        public static readonly string[] Names = {
            "default", "first-start", "spare-capacity", "empty-lists", "missing-list", "non-ascii",
            "extremes", "hundreds", "shared-strings", "shared-items", "specimen",
        };

        public static object Build(string name)
        {
            switch (name)
            {
                case "default": return new GameData();
                case "first-start": return FirstStart();
                case "spare-capacity": return SpareCapacity();
                case "empty-lists": return new GameData { IsNotFirstGame = true, ListSkins = new List<ItemSaveData>(),
                                                          ListTrails = new List<ItemSaveData>() };
                case "missing-list": return new GameData { IsNotFirstGame = true, Coin = 7, ListSkins = Items(3, 0) };
                case "non-ascii": return NonAscii();
                case "extremes": return Extremes();
                case "hundreds": return new GameData { IsNotFirstGame = true, Coin = 123456, Level = 321,
                                                       ListSkins = Items(500, 0), ListTrails = Items(300, 1000) };
                case "shared-strings": return SharedStrings();
                case "shared-items": return SharedItems();
                case "specimen": return Specimens.Build();
            }
            throw new ArgumentException("no case named " + name);
        }

        public static List<ItemSaveData> Items(int count, int firstId)
        {
            var items = new List<ItemSaveData>();
            for (int i = 0; i < count; i++)
                items.Add(new ItemSaveData { ID = firstId + i, IsBuyed = i % 3 == 0, CountAds = i % 5 });
            return items;
        }

        private static GameData FirstStart()
        {
            // 8 skins fill their array; 6 trails leave two null slots at the end of theirs.
            return new GameData { IsNotFirstGame = true, Coin = 250, Level = 4, PlayerBodyID = 2, PlayerTrailID = 1,
                                  ListSkins = Items(8, 0), ListTrails = Items(6, 0) };
        }

        private static GameData SpareCapacity()
        {
            var skins = new List<ItemSaveData>(16);
            skins.AddRange(Items(3, 10));
            List<ItemSaveData> trails = Items(5, 20);
            trails.RemoveAt(4);
            trails.RemoveAt(0);
            return new GameData { IsNotFirstGame = true, ListSkins = skins, ListTrails = trails };
        }

        private static GameData NonAscii()
        {
            return new GameData { IsNotFirstGame = true, Ver = "1.0 \u2013 \u00fcn\u00efc\u00f8d\u00e9 \u65e5\u672c\u8a9e",
                                  PlayerName = "Zo\u00eb \ud83c\udf7e \"quoted\" \\ \t tab", ListSkins = Items(1, 0) };
        }

        private static GameData Extremes()
        {
            var skins = new List<ItemSaveData> {
                new ItemSaveData { ID = int.MinValue, IsBuyed = true, CountAds = int.MaxValue },
                new ItemSaveData { ID = int.MaxValue, IsBuyed = false, CountAds = int.MinValue },
                new ItemSaveData { ID = -1, IsBuyed = true, CountAds = 0 },
            };
            return new GameData { IsNotFirstGame = true, Coin = int.MaxValue, Diamond = int.MinValue, Level = -1,
                                  PlayerBodyID = int.MinValue, PlayerTrailID = int.MaxValue, ListSkins = skins,
                                  ListTrails = Items(2, 0) };
        }

        private static GameData SharedStrings()
        {
            string version = "shared " + DateTime.MinValue.Year;  // built at run time, so not interned
            return new GameData { Ver = version, PlayerName = version, ListSkins = Items(2, 0) };
        }

        private static GameData SharedItems()
        {
            List<ItemSaveData> skins = Items(3, 0);
            skins.Add(skins[0]);
            return new GameData { IsNotFirstGame = true, ListSkins = skins, ListTrails = skins };
        }
    }
}
